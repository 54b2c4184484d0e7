/*
 * Checks arm and head IK on a fighter that is moved and turned in the world. Goals go to applyIk
 * in world space, while the pose and the model matrices it changes stay in the fighter's own
 * frame, so the tests convert between the two. The pose and its model matrices have to agree
 * before a solve, and the tests check that they still agree after it. Because a solve changes both
 * in place, a test that solves again from the guard first calls SetUp to restore it.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/anim/ClipLoader.h"
#include "platform/anim/Ik.h"

namespace rh::anim {
namespace {

using Model = std::array<glm::mat4, kBoneCount>;

// The fourth column of a bone's matrix is its joint position, in the fighter's frame.
glm::vec3 joint(const Model& m, Bone b) { return glm::vec3(m[static_cast<std::size_t>(boneIndex(b))][3]); }
// The w of 1 makes the translation apply; a direction would need 0.
glm::vec3 world(const glm::mat4& objectToWorld, const glm::vec3& p) {
    return glm::vec3(objectToWorld * glm::vec4(p, 1));
}

// Holds a guard pose and its model matrices, which the solvers overwrite. The object transform has
// a turn and an offset, so mixing up world and model space shows as a wrong position.
class ArmIk : public ::testing::Test {
protected:
    void SetUp() override {
        // A fighter standing at (2, 0, -1) turned 30 degrees to its left.
        objectToWorld_ = glm::translate(glm::mat4(1), glm::vec3(2, 0, -1)) *
                         glm::rotate(glm::mat4(1), glm::radians(30.0f), glm::vec3(0, 1, 0));
        pose_ = bindPose(skeleton_);
        // A guard: elbows bent, hands up.
        for (Bone b : {Bone::UpperArmL, Bone::UpperArmR})
            pose_.local[boneIndex(b)] = eulerDegreesToQuat({-30, 0, 0});
        for (Bone b : {Bone::ForearmL, Bone::ForearmR})
            pose_.local[boneIndex(b)] = eulerDegreesToQuat({-100, 0, 0});
        // Must follow the pose changes above, since the solvers expect matrices that belong to the
        // pose.
        computeModelSpace(skeleton_, pose_, model_);
    }

    // Checks that the solvers only rotate bones: the distance from each joint to its parent must
    // still equal the length of its bind offset. Starts at 1 because bone 0 has no parent to
    // measure from.
    void expectNoStretch() const {
        for (int i = 1; i < kBoneCount; ++i) {
            const glm::vec3 child(model_[static_cast<std::size_t>(i)][3]);
            const glm::vec3 parent(
                model_[static_cast<std::size_t>(kBoneParents[static_cast<std::size_t>(i)])][3]);
            EXPECT_NEAR(glm::distance(child, parent),
                        glm::length(skeleton_.bindOffset[static_cast<std::size_t>(i)]), 1e-4f)
                << kBoneNames[static_cast<std::size_t>(i)];
        }
    }

    // Rebuilds the matrices from the local pose alone and compares joint positions. It fails if a
    // solver moves the matrices without writing the same change to the local rotations, or the
    // other way round.
    void expectPoseMatchesModel() const {
        Model recomputed;
        computeModelSpace(skeleton_, pose_, recomputed);
        for (int i = 0; i < kBoneCount; ++i)
            EXPECT_LT(glm::distance(glm::vec3(recomputed[static_cast<std::size_t>(i)][3]),
                                    glm::vec3(model_[static_cast<std::size_t>(i)][3])),
                      1e-4f)
                << "local pose and model matrices agree for " << kBoneNames[static_cast<std::size_t>(i)];
    }

    Skeleton skeleton_ = makeHumanSkeleton({});
    glm::mat4 objectToWorld_{1};
    Pose pose_;
    Model model_;
};

// The goals lie between 0.25 m and 0.599 m from the shoulder, in front, to both sides, above,
// below and behind, so both tightly folded and nearly straight arms are solved.
TEST_F(ArmIk, ReachableGoalsAreReachedWithinOneMillimetre) {
    // Goals relative to each shoulder in the fighter's frame.
    const std::vector<glm::vec3> offsets = {{0, 0, 0.55f},      {0.1f, 0.1f, 0.4f},   {-0.25f, -0.1f, 0.3f},
                                            {0, -0.55f, 0.05f}, {0.3f, 0.2f, 0.1f},   {0, 0.2f, 0.15f},
                                            {0, 0, 0.599f},     {0.05f, -0.4f, -0.2f}};
    for (Side side : {Side::Left, Side::Right}) {
        const Bone upper = side == Side::Left ? Bone::UpperArmL : Bone::UpperArmR;
        const Bone hand = side == Side::Left ? Bone::HandL : Bone::HandR;
        for (const glm::vec3& offset : offsets) {
            // Goes back to the guard pose, otherwise each solve would start from the previous
            // result and the goals would not be independent.
            SetUp();
            // Built from the shoulder in the fighter's frame and then moved to world space, which
            // is what applyIk takes.
            const glm::vec3 goal = world(objectToWorld_, joint(model_, upper) + offset);
            IkGoals goals;
            goals.hands[static_cast<std::size_t>(side)].position = goal;
            goals.hands[static_cast<std::size_t>(side)].positionWeight = 1;
            applyIk(skeleton_, objectToWorld_, goals, pose_, model_);
            EXPECT_LT(glm::distance(world(objectToWorld_, joint(model_, hand)), goal), 1e-3f)
                << "side " << static_cast<int>(side) << " offset " << offset.x << "," << offset.y << ","
                << offset.z;
            expectNoStretch();
            expectPoseMatchesModel();
        }
    }
}

TEST_F(ArmIk, StraightArmBendsItsElbowForward) {
    pose_ = bindPose(skeleton_);
    computeModelSpace(skeleton_, pose_, model_);
    const glm::vec3 shoulder = joint(model_, Bone::UpperArmL);
    // Calls the arm solver directly, so the goal is in the fighter's frame and no object transform
    // is involved. It is about 0.36 m away, which forces the straight arm to fold although its
    // pose gives no hint of a bend direction.
    solveArmIk(skeleton_, Side::Left, shoulder + glm::vec3(0, -0.3f, 0.2f), 1, pose_, model_);
    EXPECT_LT(glm::distance(joint(model_, Bone::HandL), shoulder + glm::vec3(0, -0.3f, 0.2f)), 1e-3f);
    EXPECT_LT(joint(model_, Bone::ForearmL).z, 0.0f) << "the elbow goes back, not forward through the chest";
}

// The goal is about 1.6 m from the shoulder, far beyond the arm. The arm must neither stretch nor
// give up, but point at the goal.
TEST_F(ArmIk, UnreachableGoalStraightensTheArmTowardsIt) {
    const glm::vec3 shoulder = joint(model_, Bone::UpperArmL);
    const glm::vec3 goal = world(objectToWorld_, shoulder + glm::vec3(0.3f, 0.5f, 1.5f));
    IkGoals goals;
    goals.hands[0].position = goal;
    goals.hands[0].positionWeight = 1;
    applyIk(skeleton_, objectToWorld_, goals, pose_, model_);
    expectNoStretch();
    const glm::vec3 toGoal = glm::normalize(goal - world(objectToWorld_, shoulder));
    // With elbow and hand both on the line from shoulder to goal, the arm is straight as well as
    // aimed. A dot product of 0.99999 allows about a quarter of a degree.
    for (Bone b : {Bone::ForearmL, Bone::HandL}) {
        const glm::vec3 dir =
            glm::normalize(world(objectToWorld_, joint(model_, b)) - world(objectToWorld_, shoulder));
        EXPECT_GT(glm::dot(dir, toGoal), 0.99999f) << kBoneNames[static_cast<std::size_t>(boneIndex(b))];
    }
}

TEST_F(ArmIk, WeightsBlendPositionAndRotation) {
    // Taken before the solve, which overwrites model_; it is the starting end of the blend checked
    // below.
    const glm::vec3 before = joint(model_, Bone::HandR);
    const glm::vec3 goalLocal = joint(model_, Bone::UpperArmR) + glm::vec3(0, 0, 0.5f);
    IkGoals goals;
    goals.hands[1].position = world(objectToWorld_, goalLocal);
    goals.hands[1].positionWeight = 0.5f;
    // Casting the upper 3x3 part to a quaternion works because the transform holds just a rotation
    // and an offset, with no scale.
    const glm::quat objectRot = glm::quat_cast(glm::mat3(objectToWorld_));
    const glm::quat handWorld = objectRot * eulerDegreesToQuat({-90, 0, 0});
    goals.hands[1].rotation = handWorld;
    // Differs from the position weight on purpose: the hand should go half the way but take the
    // full rotation.
    goals.hands[1].rotationWeight = 1;
    applyIk(skeleton_, objectToWorld_, goals, pose_, model_);
    EXPECT_LT(glm::distance(joint(model_, Bone::HandR), glm::mix(before, goalLocal, 0.5f)), 1e-3f);
    const glm::quat got = objectRot * glm::quat_cast(glm::mat3(model_[boneIndex(Bone::HandR)]));
    // The absolute value is needed because q and -q are the same rotation.
    EXPECT_GT(std::abs(glm::dot(got, handWorld)), 0.99999f);
    // The left arm had no goal and is untouched.
    Model untouched;
    computeModelSpace(skeleton_, pose_, untouched);
    EXPECT_LT(glm::distance(joint(untouched, Bone::HandL), joint(model_, Bone::HandL)), 1e-6f);
}

TEST_F(ArmIk, HeadLooksAtTheTargetWithinItsLimit) {
    const glm::vec3 head = joint(model_, Bone::Head);
    // About 40 degrees off straight ahead, well inside the 80 degree limit tested below, so the
    // head can face it fully.
    const glm::vec3 target = world(objectToWorld_, head + glm::vec3(0.8f, 0.3f, 1.0f));
    IkGoals goals;
    goals.look.target = target;
    goals.look.weight = 1;
    applyIk(skeleton_, objectToWorld_, goals, pose_, model_);
    const glm::quat objectRot = glm::quat_cast(glm::mat3(objectToWorld_));
    // The head bone's +Z axis is the way it faces; it is carried from bone to model to world space
    // to compare it with the target.
    const glm::vec3 forward =
        objectRot * (glm::quat_cast(glm::mat3(model_[boneIndex(Bone::Head)])) * glm::vec3(0, 0, 1));
    EXPECT_GT(glm::dot(forward, glm::normalize(target - world(objectToWorld_, head))), 0.9999f);
    expectPoseMatchesModel();

    // Straight behind: the head stops at its limit.
    SetUp();
    // Keeps the full weight set above and changes just the target. The earlier head position still
    // holds, because SetUp restores the same pose.
    goals.look.target = world(objectToWorld_, head + glm::vec3(0, 0, -2));
    applyIk(skeleton_, objectToWorld_, goals, pose_, model_);
    const glm::vec3 limited = glm::quat_cast(glm::mat3(model_[boneIndex(Bone::Head)])) * glm::vec3(0, 0, 1);
    // In the fighter's frame z is the cosine of the angle to straight ahead. The clamp keeps
    // rounding from pushing it past 1, where acos gives NaN. Which side the head turns to is left
    // open.
    EXPECT_NEAR(glm::degrees(std::acos(glm::clamp(limited.z, -1.0f, 1.0f))), 80.0f, 0.5f);
}

}  // namespace
}  // namespace rh::anim
