/*
 * Checks the proportions of the generated human skeleton and the path from local pose to model
 * matrices to skinning matrices. Poses start from bindPose, computeModelSpace carries parent
 * transforms down to the children, and computeSkinning turns the result into matrices for the
 * mesh. In this space +Y is up, +Z is forward and the fighter's left is +X.
 */
#include <gtest/gtest.h>

#include "platform/anim/ClipLoader.h"
#include "platform/anim/Skeleton.h"

namespace rh::anim {
namespace {

glm::vec3 jointOf(const std::array<glm::mat4, kBoneCount>& model, Bone b) {
    return glm::vec3(model[static_cast<std::size_t>(boneIndex(b))][3]);
}

// Tips are stored in the bone's own frame, so the bone's matrix has to be applied; this gives the
// far end of bones such as head, hand and foot.
glm::vec3 tipOf(const Skeleton& s, const std::array<glm::mat4, kBoneCount>& model, Bone b) {
    const std::size_t i = static_cast<std::size_t>(boneIndex(b));
    return glm::vec3(model[i] * glm::vec4(s.tip[i], 1));
}

// Model matrices of the unposed skeleton, the reference the other tests measure against.
std::array<glm::mat4, kBoneCount> bindModel(const Skeleton& s) {
    std::array<glm::mat4, kBoneCount> model;
    computeModelSpace(s, bindPose(s), model);
    return model;
}

// The default skeleton is 1.80 m tall. Bounds are loose for body proportions and tighter for the
// sole, where an error would show as floating or sinking feet.
TEST(Skeleton, AdultProportionsStandOnTheFloor) {
    const Skeleton s = makeHumanSkeleton({});
    const auto model = bindModel(s);
    EXPECT_NEAR(jointOf(model, Bone::Hips).y, 0.95f, 0.03f);
    EXPECT_NEAR(jointOf(model, Bone::UpperArmL).y, 1.45f, 0.03f);
    EXPECT_NEAR(tipOf(s, model, Bone::Head).y, 1.80f, 0.03f);
    EXPECT_NEAR(tipOf(s, model, Bone::FootL).y, 0.0f, 0.01f);
    EXPECT_GT(tipOf(s, model, Bone::FootL).z, 0.1f) << "toes point forward";
    // Arms hang at the sides, fingertips around mid-thigh.
    const glm::vec3 fingertips = tipOf(s, model, Bone::HandL);
    EXPECT_NEAR(fingertips.y, 0.68f, 0.05f);
    EXPECT_GT(fingertips.x, 0.1f) << "the fighter's left is +X";
    EXPECT_LT(tipOf(s, model, Bone::HandR).x, -0.1f);
}

// Height scales everything, while shoulder width and head size multiply on top for their own
// parts. Hips at 0.95 m would move to about 1.06 m with a height of 2.0.
TEST(Skeleton, ScalesWithHeightShouldersAndHead) {
    const Skeleton base = makeHumanSkeleton({});
    const Skeleton tall = makeHumanSkeleton({.height = 2.0f, .shoulderWidth = 1.2f, .headSize = 1.1f});
    const auto b = bindModel(base);
    const auto t = bindModel(tall);
    EXPECT_FLOAT_EQ(tall.height, 2.0f);
    EXPECT_NEAR(jointOf(t, Bone::Hips).y, jointOf(b, Bone::Hips).y * 2.0f / 1.8f, 1e-5f);
    EXPECT_NEAR(jointOf(t, Bone::UpperArmL).x, jointOf(b, Bone::UpperArmL).x * (2.0f / 1.8f) * 1.2f, 0.02f);
    const float baseHead = glm::length(base.tip[boneIndex(Bone::Head)]);
    // The two factors combine to (2.0 / 1.8) * 1.1, about 1.22 times the base head.
    EXPECT_NEAR(glm::length(tall.tip[boneIndex(Bone::Head)]), baseHead * (2.0f / 1.8f) * 1.1f, 1e-5f);
}

// A skinning matrix is the change from the bind pose, so in the bind pose it must leave each
// vertex where it was modelled. A non-default height shows that the inverse bind matrices belong
// to this skeleton and not to the default one.
TEST(Skeleton, BindPoseSkinsToIdentity) {
    const Skeleton s = makeHumanSkeleton({.height = 1.7f});
    std::array<glm::mat4, kBoneCount> skin;
    computeSkinning(s, bindModel(s), skin);
    for (const glm::mat4& m : skin)
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(m[c][r], c == r ? 1.0f : 0.0f, 1e-5f);
}

// The file convention: upperarm_l at [-90,0,0] points the arm forward, a
// forearm at [-90,0,0] bends the elbow forward, thigh_l at [-90,0,0] lifts
// the leg forward.
TEST(Skeleton, RotationsFollowTheClipConvention) {
    const Skeleton s = makeHumanSkeleton({});
    Pose pose = bindPose(s);
    // Turning by -90 degrees about X takes a limb that hangs along -Y to +Z, which is forward.
    const glm::quat forward = eulerDegreesToQuat({-90, 0, 0});
    pose.local[boneIndex(Bone::UpperArmL)] = forward;
    pose.local[boneIndex(Bone::ForearmR)] = forward;
    pose.local[boneIndex(Bone::ThighL)] = forward;
    std::array<glm::mat4, kBoneCount> model;
    computeModelSpace(s, pose, model);

    // A bone's own rotation does not move its own joint but the joint of its child, so the
    // direction is measured from one to the other.
    const glm::vec3 leftArm = jointOf(model, Bone::ForearmL) - jointOf(model, Bone::UpperArmL);
    EXPECT_GT(glm::normalize(leftArm).z, 0.99f);
    const glm::vec3 rightForearm = jointOf(model, Bone::HandR) - jointOf(model, Bone::ForearmR);
    // The right upper arm stays in its bind rotation, so this isolates the bend of the elbow.
    EXPECT_GT(glm::normalize(rightForearm).z, 0.99f);
    const glm::vec3 thigh = jointOf(model, Bone::ShinL) - jointOf(model, Bone::ThighL);
    EXPECT_GT(glm::normalize(thigh).z, 0.99f);
    // Children follow their parents: the left hand is now in front of the chest.
    EXPECT_GT(jointOf(model, Bone::HandL).z, 0.5f);

    // Hips position moves the whole body.
    pose = bindPose(s);
    // Added to the bind height, because the pose holds the hips' full position and not an offset.
    pose.hips += glm::vec3(0, -0.3f, 0.2f);
    computeModelSpace(s, pose, model);
    // The head sits at z = 0 in the bind pose, so the hips' forward shift of 0.2 must arrive
    // unchanged.
    EXPECT_NEAR(jointOf(model, Bone::Head).z, 0.2f, 1e-5f);
}

}  // namespace
}  // namespace rh::anim
