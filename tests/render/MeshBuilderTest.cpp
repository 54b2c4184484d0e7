/*
 * Procedural solids are built and then judged by measurement: enclosed volume against the analytic
 * value, and winding against vertex normals. Further tests check grid orientation, colouring by
 * position and how skin weights blend across joints. Cases are tables of parameters, so a new
 * shape or weight position needs a new row and no new test body.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/constants.hpp>

#include "MeshMetrics.h"
#include "platform/render/MeshBuilder.h"

namespace rh::render {
namespace {

using test::flippedTriangles;
using test::signedVolume;

// The name becomes the test's suffix, so it must be unique and use just letters, digits and
// underscores.
struct SolidCase {
    const char* name;
    std::function<void(MeshBuilder&)> build;
    double volume;     // analytic, m³
    double tolerance;  // relative
};
// GoogleTest finds this by argument lookup and prints the name on failure; without it the message
// would be a dump of the struct's bytes.
void PrintTo(const SolidCase& c, std::ostream* os) { *os << c.name; }

const double kPi = glm::pi<double>();

class SolidTest : public ::testing::TestWithParam<SolidCase> {};

// A closed solid wound outward has positive volume close to the analytic one;
// an inside-out part would come out negative and vanish under back-face culling.
TEST_P(SolidTest, ClosedOutwardAndTheRightSize) {
    const SolidCase& c = GetParam();
    MeshData m;
    MeshBuilder mb(m, false);
    c.build(mb);
    ASSERT_GT(m.triangleCount(), 0u);
    EXPECT_EQ(m.normals.size(), m.positions.size());
    EXPECT_EQ(m.colors.size(), m.positions.size());
    // The builder was told not to skin, so the bone arrays must stay empty while normals and
    // colours match the positions one for one.
    EXPECT_TRUE(m.boneIndices.empty());
    EXPECT_NEAR(signedVolume(m), c.volume, c.volume * c.tolerance);
    // A small inverted patch could hide within the volume tolerance, so winding is also checked
    // triangle by triangle.
    EXPECT_EQ(flippedTriangles(m), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Solids, SolidTest,
    ::testing::Values(
        SolidCase{"ellipsoid",
                  [](MeshBuilder& mb) {
                      mb.ellipsoid({1, 2, 3}, {0.1f, 0.2f, 0.3f}, 48, 32);
                  },
                  4.0 / 3.0 * kPi * 0.1 * 0.2 * 0.3, 0.02},
        SolidCase{"rotated_ellipsoid",
                  [](MeshBuilder& mb) {
                      // The columns permute the axes cyclically, which is a pure rotation, so the
                      // expected volume is that of the unrotated ellipsoid.
                      const glm::mat3 axes(glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0));
                      mb.ellipsoid({0, 0, 0}, axes, {0.1f, 0.2f, 0.3f}, 48, 32);
                  },
                  4.0 / 3.0 * kPi * 0.1 * 0.2 * 0.3, 0.02},
        // Exponent 8 is nearly a box: between the ellipsoid and the full box.
        SolidCase{"boxy_superellipsoid",
                  [](MeshBuilder& mb) {
                      // The ellipsoid would fill about 0.52 and the box 1.0. The 6% tolerance
                      // accepts roughly 0.874 to 0.986, which excludes both.
                      mb.ellipsoid({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 64, 48, 8.0f);
                  },
                  0.93, 0.06},
        SolidCase{"capsule",
                  [](MeshBuilder& mb) {
                      // The end points are the centres of the caps, not the tips: a cylinder of
                      // length 1 (0.0314) plus two half spheres (0.0042).
                      mb.capsule({0, 0, 0}, {0, 1, 0}, 0.1f, 0.1f, 48, 30);
                  },
                  kPi * 0.01 * 1.0 + 4.0 / 3.0 * kPi * 0.001, 0.02},
        SolidCase{"slanted_capsule",
                  [](MeshBuilder& mb) {
                      mb.capsule({0, 0, 0}, {1, 1, 1}, 0.1f, 0.1f, 48, 30, {0, 0, 1});
                  },
                  kPi * 0.01 * std::sqrt(3.0) + 4.0 / 3.0 * kPi * 0.001, 0.02},
        SolidCase{"flattened_capsule",
                  [](MeshBuilder& mb) {
                      // The last argument halves one cross-section radius along the whole length,
                      // caps included, so the total volume halves.
                      mb.capsule({0, 0, 0}, {0, 0, 1}, 0.1f, 0.1f, 48, 30, {1, 0, 0}, {1.0f, 0.5f});
                  },
                  0.5 * (kPi * 0.01 + 4.0 / 3.0 * kPi * 0.001), 0.02},
        SolidCase{"closed_cylinder",
                  [](MeshBuilder& mb) {
                      mb.cylinder({0, -1, 0}, {0, 1, 0}, 0.5f, 64, true);
                  },
                  kPi * 0.25 * 2.0, 0.01},
        SolidCase{"box",
                  [](MeshBuilder& mb) {
                      // The size arguments are half extents. The box lies away from the origin, so
                      // a missing face would change the summed volume.
                      mb.box({3, 0, 0}, {0.5f, 1.0f, 1.5f});
                  },
                  1.0 * 2.0 * 3.0, 1e-4},
        SolidCase{"left_handed_box",
                  [](MeshBuilder& mb) {
                      // The third axis is mirrored, which would turn the triangles inside out if
                      // they were emitted unchanged. The builder has to compensate, since the
                      // expected volume is still +1.
                      mb.box({0, 0, 0},
                             glm::mat3(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, -1)),
                             {0.5f, 0.5f, 0.5f});
                  },
                  1.0, 1e-4}),
    [](const ::testing::TestParamInfo<SolidCase>& info) { return std::string(info.param.name); });

TEST(MeshBuilderTest, GridFacesAlongCrossOfItsEdges) {
    MeshData m;
    MeshBuilder mb(m, false);
    // The first edge crossed with the second, (0,0,2) × (2,0,0), points along +Y. Swapping the
    // edges would flip the face.
    mb.grid({0, 0, 0}, {0, 0, 2}, {2, 0, 0}, 4, 3);
    EXPECT_EQ(m.vertexCount(), 5u * 4u);
    EXPECT_EQ(m.triangleCount(), 4u * 3u * 2u);
    for (const glm::vec3& n : m.normals) EXPECT_NEAR(n.y, 1.0f, 1e-6f);
    EXPECT_EQ(flippedTriangles(m), 0);
}

TEST(MeshBuilderTest, ColourFunctionColoursByPosition) {
    MeshData m;
    MeshBuilder mb(m, false);
    mb.setColorFn([](const glm::vec3& p) { return p.x > 0 ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 0, 1, 1); });
    mb.box({0, 0, 0}, {1, 1, 1});
    for (std::size_t i = 0; i < m.vertexCount(); ++i)
        EXPECT_EQ(m.colors[i].r > 0.5f, m.positions[i].x > 0) << i;
}

struct WeightCase {
    const char* name;
    float t;  // along the segment
    float bone, parent, child;
};
void PrintTo(const WeightCase& c, std::ostream* os) { *os << c.name; }

class SkinWeightTest : public ::testing::TestWithParam<WeightCase> {};

// Around a joint the weight shifts smoothly: half and half at the joint,
// all to the bone away from it.
TEST_P(SkinWeightTest, BlendsIntoNeighboursNearTheJoints) {
    const WeightCase& c = GetParam();
    // Bone 5 runs along y from 0 to 1, with parent 4 and child 6 each blending over 0.2. Halfway
    // into that range, at y = 0.1, the parent's share has fallen from 0.5 to 0.25.
    const Skin s = Skin::segment(5, {0, 0, 0}, {0, 1, 0}, 4, 0.2f, 6, 0.2f);
    glm::u8vec4 idx;
    glm::vec4 w;
    // The point is offset sideways in x and z; the expected weights depend on its height along the
    // segment alone.
    s.weigh({0.3f, c.t, 0.1f}, idx, w);
    float got[3] = {0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        // A slot with zero weight may hold an unrelated bone index, so it is skipped before the
        // range check that protects the array access below.
        if (w[k] == 0.0f) continue;
        ASSERT_TRUE(idx[k] >= 4 && idx[k] <= 6) << int(idx[k]);
        got[idx[k] - 4] += w[k];
    }
    EXPECT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-6f);
    EXPECT_NEAR(got[1], c.bone, 1e-5f);
    EXPECT_NEAR(got[0], c.parent, 1e-5f);
    EXPECT_NEAR(got[2], c.child, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Segment, SkinWeightTest,
                         ::testing::Values(WeightCase{"at_parent_joint", 0.0f, 0.5f, 0.5f, 0.0f},
                                           WeightCase{"near_parent", 0.1f, 0.75f, 0.25f, 0.0f},
                                           WeightCase{"middle", 0.5f, 1.0f, 0.0f, 0.0f},
                                           WeightCase{"near_child", 0.9f, 0.75f, 0.0f, 0.25f},
                                           WeightCase{"at_child_joint", 1.0f, 0.5f, 0.0f, 0.5f},
                                           WeightCase{"beyond_child_clamps", 1.4f, 0.5f, 0.0f, 0.5f}),
                         [](const ::testing::TestParamInfo<WeightCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace rh::render
