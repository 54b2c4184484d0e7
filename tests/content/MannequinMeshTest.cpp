/*
 * Builds fighter and spectator meshes on skeletons made from the same body and checks them in two
 * stages. The parameterised tests look at the mesh as built: its skin weights, size, symmetry,
 * normals and winding, over several looks. The later ones mostly move the vertices through a pose
 * on the CPU and measure where they end up, so mesh, skeleton and pose have to agree. The skeleton
 * is made first throughout, because the mesh builders take it as input.
 */
#include <gtest/gtest.h>

#include "MeshMetrics.h"
#include "content/ArenaShowcase.h"
#include "content/MannequinMesh.h"
#include "content/MannequinPoses.h"

namespace rh::render {
namespace {

using anim::Bone;
using test::bounds;

// A spectator case carries a FighterLook as well, but only its body and hair style reach the mesh,
// through build().
struct LookCase {
    const char* name;
    FighterLook look;
    bool spectator;
};
// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case instead
// of its raw bytes.
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

// Takes the look by value, so a caller can pass {} and get a default look back with just these
// four values changed.
FighterLook withBody(FighterLook f, float height, float shoulders, float limbs, HairStyle hair) {
    f.body.height = height;
    f.body.shoulderWidth = shoulders;
    f.body.limbThickness = limbs;
    f.hairStyle = hair;
    return f;
}

// The skeleton must come from c.look.body, as in the tests below: body and skeleton both carry the
// proportions, and the two have to match.
MeshData build(const LookCase& c, const anim::Skeleton& s) {
    if (!c.spectator) return makeMannequinMesh(s, c.look);
    SpectatorLook l;
    l.body = c.look.body;
    l.hairStyle = c.look.hairStyle;
    return makeSpectatorMesh(s, l);
}

class MannequinTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(MannequinTest, EveryVertexIsWeightedToRealBones) {
    const anim::Skeleton s = anim::makeHumanSkeleton(GetParam().look.body);
    const MeshData m = build(GetParam(), s);
    ASSERT_TRUE(m.skinned());
    ASSERT_EQ(m.boneIndices.size(), m.vertexCount());
    ASSERT_EQ(m.boneWeights.size(), m.vertexCount());
    for (std::size_t i = 0; i < m.vertexCount(); ++i) {
        const glm::vec4 w = m.boneWeights[i];
        // Weights must sum to one because skinning adds up weighted matrices. With a sum of 0.9, a
        // vertex at 1.80 m would land at 1.62 m even in the bind pose.
        ASSERT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-5f) << "vertex " << i;
        for (int k = 0; k < 4; ++k) {
            ASSERT_GE(w[k], 0.0f) << "vertex " << i;
            // The index is checked only in slots that carry weight; a slot with zero weight adds
            // nothing to the blend.
            if (w[k] > 0.0f) {
                ASSERT_LT(int(m.boneIndices[i][k]), anim::kBoneCount) << "vertex " << i;
            }
        }
    }
}

TEST_P(MannequinTest, StandsOnTheFloorAsTallAsTheSkeleton) {
    const FighterLook& look = GetParam().look;
    const anim::Skeleton s = anim::makeHumanSkeleton(look.body);
    const test::Bounds b = bounds(build(GetParam(), s));
    EXPECT_NEAR(b.lo.y, 0.0f, 0.01f);
    // Hair counts towards the height, hence the 3 % allowance: about 4.9 cm for the 1.62 m body
    // with the mohawk.
    EXPECT_NEAR(b.size().y, look.body.height, look.body.height * 0.03f);
    // Left-right symmetric about the body's midline, arms at the sides.
    EXPECT_NEAR(b.lo.x, -b.hi.x, 0.01f);
    // The width limits scale with height: 0.35 to 0.65 m at 1.80 m, and about 0.39 to 0.73 m for
    // the 2.02 m body. Arms held out sideways would break the upper one.
    EXPECT_GT(b.size().x, 0.35f * look.body.height / 1.8f);
    EXPECT_LT(b.size().x, 0.65f * look.body.height / 1.8f);
    // Toes point forward (+Z): the body reaches further ahead than behind.
    EXPECT_GT(b.hi.z, -b.lo.z);
}

TEST_P(MannequinTest, NormalsAreUnitAndTrianglesFaceOutward) {
    const anim::Skeleton s = anim::makeHumanSkeleton(GetParam().look.body);
    const MeshData m = build(GetParam(), s);
    // ASSERT ends the test at the first bad normal, which avoids one failure message for each
    // vertex.
    for (const glm::vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    EXPECT_EQ(test::flippedTriangles(m), 0);
}

// The last argument turns each case's name into part of the test name, so names must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Looks, MannequinTest,
    ::testing::Values(LookCase{"red_fighter", ArenaShowcase::redFighter(), false},
                      LookCase{"blue_fighter_headgear", ArenaShowcase::blueFighter(), false},
                      LookCase{"short_stocky_mohawk", withBody({}, 1.62f, 1.15f, 1.25f, HairStyle::Mohawk),
                               false},
                      LookCase{"tall_thin_bald", withBody({}, 2.02f, 0.9f, 0.8f, HairStyle::None), false},
                      LookCase{"spectator", withBody({}, 1.75f, 1.0f, 1.0f, HairStyle::Short), true},
                      LookCase{"short_spectator", withBody({}, 1.58f, 0.95f, 1.1f, HairStyle::None), true}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

// CPU skinning of a mesh, as the vertex shader does it.
std::vector<glm::vec3> skinned(const MeshData& m, const anim::Skeleton& s, const anim::Pose& pose) {
    std::array<glm::mat4, anim::kBoneCount> model, skin;
    // Order matters: the skinning matrices are derived from the model-space ones, which the pose
    // has to fill first.
    anim::computeModelSpace(s, pose, model);
    anim::computeSkinning(s, model, skin);
    std::vector<glm::vec3> out(m.vertexCount());
    for (std::size_t i = 0; i < m.vertexCount(); ++i) {
        // The sum starts from the zero matrix. Starting from identity would add the unmoved vertex
        // on top of the weighted one.
        glm::mat4 k(0.0f);
        for (int j = 0; j < 4; ++j) k += skin[m.boneIndices[i][j]] * m.boneWeights[i][j];
        // The 1 in w lets the bones' translations apply. No divide by w is needed afterwards,
        // since the weights sum to one.
        out[i] = glm::vec3(k * glm::vec4(m.positions[i], 1.0f));
    }
    return out;
}

// In the bind pose each bone's movement cancels against its inverse bind matrix, so a vertex that
// shifts means that mesh and skeleton disagree about where a bone sits.
TEST(MannequinSkinningTest, BindPoseLeavesTheMeshWhereItWasBuilt) {
    const FighterLook look = ArenaShowcase::redFighter();
    const anim::Skeleton s = anim::makeHumanSkeleton(look.body);
    const MeshData m = makeMannequinMesh(s, look);
    const std::vector<glm::vec3> p = skinned(m, s, anim::bindPose(s));
    for (std::size_t i = 0; i < m.vertexCount(); ++i)
        ASSERT_NEAR(glm::distance(p[i], m.positions[i]), 0.0f, 1e-5f);
}

// Joints bend smoothly: some vertices near each elbow and knee are shared
// between the two bones, so a bent limb has no crack.
TEST(MannequinSkinningTest, ElbowsAndKneesBlendTheirTwoBones) {
    const FighterLook look = ArenaShowcase::redFighter();
    const anim::Skeleton s = anim::makeHumanSkeleton(look.body);
    const MeshData m = makeMannequinMesh(s, look);
    // Shoulder and neck are held to the same rule as the elbows and knees.
    const std::pair<Bone, Bone> joints[] = {
        {Bone::UpperArmL, Bone::ForearmL}, {Bone::UpperArmR, Bone::ForearmR},  {Bone::ThighL, Bone::ShinL},
        {Bone::ThighR, Bone::ShinR},       {Bone::ShoulderL, Bone::UpperArmL}, {Bone::Chest, Bone::Neck}};
    for (auto [a, b] : joints) {
        int shared = 0;
        for (std::size_t i = 0; i < m.vertexCount(); ++i) {
            float wa = 0, wb = 0;
            // Weights are summed over the four slots, so a bone counts fully wherever it sits and
            // even if it fills two slots.
            for (int k = 0; k < 4; ++k) {
                if (m.boneIndices[i][k] == anim::boneIndex(a)) wa += m.boneWeights[i][k];
                if (m.boneIndices[i][k] == anim::boneIndex(b)) wb += m.boneWeights[i][k];
            }
            // Both bones need a real share: a vertex split 0.95 to 0.05 does not count, one split
            // 0.8 to 0.2 does.
            if (wa > 0.1f && wb > 0.1f) ++shared;
        }
        EXPECT_GT(shared, 20) << anim::kBoneNames[std::size_t(anim::boneIndex(a))] << " / "
                              << anim::kBoneNames[std::size_t(anim::boneIndex(b))];
    }
}

TEST(MannequinSkinningTest, GuardRaisesTheGlovesToTheFaceAndKeepsFeetDown) {
    const FighterLook look = ArenaShowcase::redFighter();
    const anim::Skeleton s = anim::makeHumanSkeleton(look.body);
    const MeshData m = makeMannequinMesh(s, look);
    const std::vector<glm::vec3> p = skinned(m, s, guardPose(s));
    // The start values lie far outside any body, so the first vertex replaces them. If no vertex
    // belonged to a hand, gloveTop would stay at -1e9 and the height check would fail.
    float lowest = 1e9f, gloveTop = -1e9f, gloveFront = -1e9f;
    for (std::size_t i = 0; i < m.vertexCount(); ++i) {
        lowest = std::min(lowest, p[i].y);
        // A vertex counts as glove when its first slot names a hand; hands in the later slots are
        // not looked at.
        const int b = m.boneIndices[i][0];
        if (b == anim::boneIndex(Bone::HandL) || b == anim::boneIndex(Bone::HandR)) {
            gloveTop = std::max(gloveTop, p[i].y);
            gloveFront = std::max(gloveFront, p[i].z);
        }
    }
    EXPECT_NEAR(lowest, 0.0f, 0.03f);
    EXPECT_GT(gloveTop, 0.8f * look.body.height);  // at chin height
    EXPECT_GT(gloveFront, 0.2f);                   // held out in front
}

TEST(MannequinSkinningTest, SeatedSpectatorRestsOnTheSeat) {
    SpectatorLook look;
    const anim::Skeleton s = anim::makeHumanSkeleton(look.body);
    const MeshData m = makeSpectatorMesh(s, look);
    const float seat = 0.45f;
    // Count ends the enum, so a pose added before it is tested without a change here, as long as
    // the values run on from zero.
    for (int p = 0; p < int(SeatedPose::Count); ++p) {
        const std::vector<glm::vec3> v = skinned(m, s, seatedPose(s, SeatedPose(p), seat));
        float lowest = 1e9f, top = -1e9f;
        for (const glm::vec3& q : v) {
            lowest = std::min(lowest, q.y);
            top = std::max(top, q.y);
        }
        EXPECT_NEAR(lowest, 0.0f, 0.06f) << "pose " << p;  // feet on the tier
        EXPECT_GT(top, 1.1f) << "pose " << p;              // sitting up
        EXPECT_LT(top, 2.2f) << "pose " << p;
    }
}

TEST(MannequinMeshTest, SpectatorsAreMuchLighterThanFighters) {
    const anim::Skeleton s = anim::makeHumanSkeleton({});
    const MeshData fighter = makeMannequinMesh(s, FighterLook{});
    const MeshData crowd = makeSpectatorMesh(s, SpectatorLook{});
    // Multiplying avoids the rounding of an integer division: against 3000 fighter triangles, 999
    // pass and 1000 fail.
    EXPECT_LT(crowd.triangleCount() * 3, fighter.triangleCount());
}

TEST(MannequinMeshTest, FightersDifferByTheirColours) {
    const FighterLook red = ArenaShowcase::redFighter(), blue = ArenaShowcase::blueFighter();
    const anim::Skeleton s = anim::makeHumanSkeleton(red.body);
    // Compares red, green and blue and ignores alpha. One matching vertex is enough, so a colour
    // must appear somewhere unblended.
    auto hasColor = [](const MeshData& m, glm::vec3 c) {
        for (const glm::vec4& v : m.colors)
            if (glm::distance(glm::vec3(v), c) < 1e-4f) return true;
        return false;
    };
    const MeshData m = makeMannequinMesh(s, red);
    for (glm::vec3 c : {red.skin, red.shorts, red.gloves, red.shoes, red.trim, red.hair})
        EXPECT_TRUE(hasColor(m, c));
    // This proves something only while the blue shorts differ from every colour in the red look.
    EXPECT_FALSE(hasColor(m, blue.shorts));
}

}  // namespace
}  // namespace rh::render
