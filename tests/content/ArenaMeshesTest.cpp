/*
 * Compares the generated arena with the layout constants and with the functions that paint it. The
 * mesh tests share one ArenaMeshes, built once for the suite, and check its extents, its facing
 * and the projection that maps positions to texels. Texture checks go from a world point through
 * projectUv to texel, then compare the bytes with matColor or with brightness limits. Seats, mat
 * artwork and stencil glyphs are tested directly, without the meshes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "MeshMetrics.h"
#include "content/ArenaLayout.h"
#include "content/ArenaMeshes.h"
#include "content/MatArtwork.h"

namespace rh::render {
namespace {

using namespace arena;

class ArenaMeshesTest : public ::testing::Test {
protected:
    // Building the meshes once saves repeating the work for each test. The tests share the object,
    // so they must only read it.
    static void SetUpTestSuite() { meshes_ = new ArenaMeshes(makeArenaMeshes()); }
    static void TearDownTestSuite() { delete meshes_; }
    static inline ArenaMeshes* meshes_ = nullptr;
};

TEST_F(ArenaMeshesTest, EveryPartIsAStaticConsistentMesh) {
    for (const MeshData* m : {&meshes_->mat.mesh, &meshes_->skirt.mesh, &meshes_->ring, &meshes_->floor,
                              &meshes_->stands, &meshes_->rig, &meshes_->lamps}) {
        ASSERT_GT(m->triangleCount(), 0u);
        EXPECT_FALSE(m->skinned());
        EXPECT_EQ(m->normals.size(), m->vertexCount());
        EXPECT_EQ(m->colors.size(), m->vertexCount());
        // ASSERT ends the test at the first index out of range, before the mesh is handed to
        // flippedTriangles.
        for (std::uint32_t i : m->indices) ASSERT_LT(i, m->vertexCount());
        EXPECT_EQ(test::flippedTriangles(*m), 0);
    }
}

TEST_F(ArenaMeshesTest, RingFollowsTheArenaDimensions) {
    const test::Bounds mat = test::bounds(meshes_->mat.mesh);
    EXPECT_FLOAT_EQ(mat.lo.y, 0.0f);
    EXPECT_FLOAT_EQ(mat.hi.y, 0.0f);
    EXPECT_NEAR(mat.hi.x, kApronHalf, 1e-4f);
    EXPECT_NEAR(mat.lo.z, -kApronHalf, 1e-4f);

    // Posts, pads and ropes: up to the post tops, inside the apron.
    const test::Bounds ring = test::bounds(meshes_->ring);
    EXPECT_NEAR(ring.lo.y, kPostBottom, 1e-4f);
    EXPECT_NEAR(ring.hi.y, kPostTop, 1e-4f);
    EXPECT_NEAR(ring.hi.x, kPostOffset + kPostRadius + 0.008f, 1e-3f);

    // The four skirt panels close the platform from the apron down to the floor.
    const test::Bounds panel = test::bounds(meshes_->skirt.mesh);
    EXPECT_NEAR(panel.lo.y, kFloorY, 1e-5f);
    EXPECT_NEAR(panel.hi.y, 0.0f, 1e-5f);
    for (const glm::mat4& m : meshes_->skirtPlacements) {
        // The w of 0 keeps the placement's translation out of the normal, while the point below
        // uses 1 so that it is moved as well.
        const glm::vec3 out = glm::vec3(m * glm::vec4(meshes_->skirt.mesh.normals[0], 0.0f));
        // A point halfway along the unplaced panel. Whichever side it is placed on, its larger
        // horizontal coordinate must equal kApronHalf. The ring is centred on the origin, so the
        // point also serves as the outward direction.
        const glm::vec3 c = glm::vec3(m * glm::vec4(0, -0.5f, -kApronHalf, 1.0f));
        EXPECT_NEAR(std::max(std::abs(c.x), std::abs(c.z)), kApronHalf, 1e-4f);
        EXPECT_GT(glm::dot(out, c), 0.0f);  // faces away from the ring
    }

    const test::Bounds floor = test::bounds(meshes_->floor);
    EXPECT_FLOAT_EQ(floor.lo.y, kFloorY);
    EXPECT_NEAR(floor.hi.x, kFloorHalf, 1e-4f);
}

TEST_F(ArenaMeshesTest, StandsRiseOutsideTheFloorArea) {
    const test::Bounds b = test::bounds(meshes_->stands);
    EXPECT_NEAR(b.lo.y, kFloorY, 1e-4f);
    EXPECT_LE(b.hi.x, kFloorHalf);
    // The larger of |x| and |z| measures distance in squares around the centre, matching the
    // square floor: (5, 1) counts as 5. Each vertex is tested, because a bounding box cannot show
    // a hole in the middle.
    for (const glm::vec3& p : meshes_->stands.positions)
        ASSERT_GE(std::max(std::abs(p.x), std::abs(p.z)), kStandsStart - 1e-4f);
}

// Each texture axis is a plane: xyz gives the direction and scale, w the offset. On the mat u runs
// from 0 at -kApronHalf to 1 at +kApronHalf, so x = 0 gives 0.5.
glm::vec2 projectUv(const TexturedPart& p, glm::vec3 pos) {
    return {glm::dot(glm::vec3(p.texU), pos) + p.texU.w, glm::dot(glm::vec3(p.texV), pos) + p.texV.w};
}

// A uv of exactly 1 would index one past the end: with a width of 100 it gives 100, which is
// clamped to 99.
const std::uint8_t* texel(const Image& img, glm::vec2 uv) {
    return img.pixel(std::clamp(int(uv.x * float(img.width)), 0, img.width - 1),
                     std::clamp(int(uv.y * float(img.height)), 0, img.height - 1));
}

// The projection lands each point of the mat on the texel painted for it.
TEST_F(ArenaMeshesTest, MatTextureLinesUpWithTheMat) {
    const TexturedPart& mat = meshes_->mat;
    const glm::vec2 lo = projectUv(mat, {-kApronHalf, 0, -kApronHalf}),
                    hi = projectUv(mat, {kApronHalf, 0, kApronHalf});
    EXPECT_NEAR(lo.x, 0.0f, 1e-6f);
    EXPECT_NEAR(lo.y, 0.0f, 1e-6f);
    EXPECT_NEAR(hi.x, 1.0f, 1e-6f);
    EXPECT_NEAR(hi.y, 1.0f, 1e-6f);
    // The second component is z. The two coloured corners catch a flipped axis, since mirroring
    // only one would land them on a canvas-coloured corner. Exact equality needs points inside
    // flat colour, because a texel's centre rarely falls on the point itself.
    for (glm::vec2 p :
         {glm::vec2(0, 0), glm::vec2(-2.8f, -2.8f), glm::vec2(2.8f, 2.8f), glm::vec2(2.0f, -0.5f)}) {
        const std::uint8_t* t = texel(mat.texture, projectUv(mat, {p.x, 0, p.y}));
        const glm::vec3 want = matColor(p.x, p.y);
        EXPECT_EQ(t[0], toSrgb8(want.r)) << p.x << "," << p.y;
        EXPECT_EQ(t[2], toSrgb8(want.b)) << p.x << "," << p.y;
    }
}

TEST_F(ArenaMeshesTest, SkirtTextureHasAWhiteEdgeOverDarkClothWithLettering) {
    const TexturedPart& skirt = meshes_->skirt;
    EXPECT_GT(texel(skirt.texture, projectUv(skirt, {0, -0.01f, -kApronHalf}))[0], 200);    // the edge
    EXPECT_LT(texel(skirt.texture, projectUv(skirt, {-3.4f, -0.9f, -kApronHalf}))[0], 40);  // plain cloth
    // Counts bright texels along one row; a texture 1000 wide would need more than 100.
    int lit = 0;
    for (int x = 0; x < skirt.texture.width; ++x)
        lit += skirt.texture.pixel(x, skirt.texture.height / 2)[0] > 200;
    EXPECT_GT(lit, skirt.texture.width / 10);  // letters cross the middle row
}

TEST(ArenaSeatsTest, HundredsOfSeatsOnTheTiersFacingTheRing) {
    const std::vector<Seat> seats = arenaSeats();
    ASSERT_GE(seats.size(), 100u);
    for (const Seat& s : seats) {
        const float d = std::max(std::abs(s.position.x), std::abs(s.position.z));
        ASSERT_GT(d, kStandsStart);
        ASSERT_LT(d, kFloorHalf);
        ASSERT_GE(s.tier, 0);
        ASSERT_LT(s.tier, kTierCount);
        // On its tier's tread.
        EXPECT_NEAR(s.position.y, kFloorY + float(s.tier + 1) * kTierRise, 1e-4f);
        // The spectator's forward (+Z) points at the ring, and the transform agrees with the yaw.
        const glm::vec3 fwd = glm::vec3(s.transform * glm::vec4(0, 0, 1, 0));
        // Height is left out, so only the horizontal heading counts. The 0.6 limit allows about 53
        // degrees, enough for a corner seat that faces straight along an axis: it is 45 degrees
        // off the centre and scores 0.707.
        const glm::vec3 toRing = glm::normalize(glm::vec3(-s.position.x, 0, -s.position.z));
        EXPECT_GT(glm::dot(fwd, toRing), 0.6f);
        EXPECT_NEAR(glm::distance(glm::vec3(s.transform[3]), s.position), 0.0f, 1e-5f);
    }
}

TEST(ArenaSeatsTest, SeatsDoNotOverlap) {
    const std::vector<Seat> seats = arenaSeats();
    for (std::size_t i = 0; i < seats.size(); ++i)
        for (std::size_t j = i + 1; j < seats.size(); ++j)
            ASSERT_GT(glm::distance(seats[i].position, seats[j].position), 0.55f) << i << " " << j;
}

// The expected colour is a pointer to a MatColors member, so a case names which colour is meant
// and keeps holding if its value changes.
struct ArtCase {
    const char* name;
    float x, z;
    glm::vec3 MatColors::*expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the case.
void PrintTo(const ArtCase& c, std::ostream* os) { *os << c.name; }

class MatArtworkTest : public ::testing::TestWithParam<ArtCase> {};

TEST_P(MatArtworkTest, PaintsTheRightColourAtLandmarks) {
    const MatColors colors;
    EXPECT_EQ(matColor(GetParam().x, GetParam().z, colors), colors.*(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Landmarks, MatArtworkTest,
                         ::testing::Values(ArtCase{"star_centre", 0.0f, 0.0f, &MatColors::star},
                                           ArtCase{"star_tip", 0.0f, 0.95f, &MatColors::star},
                                           ArtCase{"emblem_ring", 1.36f, 0.0f, &MatColors::emblem},
                                           ArtCase{"canvas", 2.0f, -0.5f, &MatColors::canvas},
                                           ArtCase{"red_corner", -2.8f, -2.8f, &MatColors::redCorner},
                                           ArtCase{"blue_corner", 2.8f, 2.8f, &MatColors::blueCorner},
                                           ArtCase{"neutral_corner", 2.8f, -2.8f, &MatColors::canvas},
                                           ArtCase{"apron_border", 3.58f, 0.0f, &MatColors::lettering}),
                         [](const ::testing::TestParamInfo<ArtCase>& info) {
                             // This becomes part of the test's name, so it must be unique and free
                             // of spaces and punctuation.
                             return std::string(info.param.name);
                         });

TEST(MatArtworkTest, NameIsLetteredOnTheApron) {
    int lettered = 0, plain = 0;
    // Samples the apron strip on the negative x side, roughly 600 by 40 points. The two limits
    // reject both a blank strip and one filled solid with the lettering colour.
    for (float z = -3.0f; z <= 3.0f; z += 0.01f)
        for (float out = 3.1f; out < 3.5f; out += 0.01f)
            (matColor(-out, z) == MatColors{}.lettering ? lettered : plain)++;
    EXPECT_GT(lettered, plain / 10);
    EXPECT_LT(lettered, plain);
}

TEST(StencilTextTest, DrawsKnownGlyphsOnly) {
    // 'H': both uprights lit, the gap between them dark except the bar.
    EXPECT_TRUE(stencilText("H", 0.5f, 0.5f));
    // Coordinates are in glyph cells, and .5 hits a cell's centre: this is column 4, row 6. The
    // checks imply glyphs 5 cells wide and 7 high, with column 5 left empty as spacing.
    EXPECT_TRUE(stencilText("H", 4.5f, 6.5f));
    EXPECT_FALSE(stencilText("H", 2.5f, 6.5f));
    EXPECT_TRUE(stencilText("H", 2.5f, 3.5f));
    EXPECT_FALSE(stencilText("H", 5.5f, 3.5f));  // spacing column
    EXPECT_FALSE(stencilText("?", 0.5f, 0.5f));
    EXPECT_FALSE(stencilText("H", 0.5f, 7.5f));
    EXPECT_FALSE(stencilText("H", -0.5f, 0.5f));
}

}  // namespace
}  // namespace rh::render
