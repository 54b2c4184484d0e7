/*
 * Bends an already sampled pose towards hand and head goals by rewriting local rotations. applyIk
 * is the entry: it brings goals into model space, solves each arm's position, then that hand's
 * rotation, and finally turns the head. The solvers compute rotations in model space,
 * setGlobalRotation turns each into a local one using the parent's matrix, and refresh rebuilds
 * that bone's matrix. The model array must therefore match the pose on entry, and bones must be
 * written parent first.
 */
#include "platform/anim/Ik.h"

#include <algorithm>
#include <cmath>

namespace rh::anim {

namespace {

constexpr float kEpsilon = 1e-6f;

glm::vec3 jointPosition(const glm::mat4& m) { return glm::vec3(m[3]); }
// Rotation part of a rigid (or uniformly/axis scaled) matrix.
glm::quat jointRotation(const glm::mat4& m) {
    // quat_cast needs a pure rotation, so each column is brought to unit length; an x column of
    // (2, 0, 0) becomes (1, 0, 0).
    const glm::mat3 r(glm::normalize(glm::vec3(m[0])), glm::normalize(glm::vec3(m[1])),
                      glm::normalize(glm::vec3(m[2])));
    return glm::normalize(glm::quat_cast(r));
}

// Shortest rotation taking direction a onto direction b (unit vectors);
// fallbackAxis is used when they are opposite.
glm::quat rotationBetween(const glm::vec3& a, const glm::vec3& b, const glm::vec3& fallbackAxis) {
    const float c = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    const glm::vec3 axis = glm::cross(a, b);
    const float s = glm::length(axis);
    // Parallel and opposite vectors both give a vanishing cross product, so dividing by s is
    // avoided and the sign of c tells them apart. The half turn lands on b only if fallbackAxis is
    // perpendicular to a.
    if (s < kEpsilon) {
        if (c > 0) return glm::quat(1, 0, 0, 0);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(fallbackAxis));
    }
    return glm::angleAxis(std::atan2(s, c), axis / s);
}

// Rebuilds one bone's model matrix from its parent's and its local rotation.
void refresh(const Skeleton& skeleton, const Pose& pose, int bone, std::array<glm::mat4, kBoneCount>& model) {
    // Only this bone is rebuilt: the parent's matrix must already be current, and children stay
    // stale until they are refreshed too.
    glm::mat4 local = glm::mat4_cast(pose.local[static_cast<std::size_t>(bone)]);
    const int parent = kBoneParents[static_cast<std::size_t>(bone)];
    if (parent < 0) {
        local[3] = glm::vec4(pose.hips, 1);
        model[static_cast<std::size_t>(bone)] = local;
        return;
    }
    local[3] = glm::vec4(skeleton.bindOffset[static_cast<std::size_t>(bone)], 1);
    model[static_cast<std::size_t>(bone)] = model[static_cast<std::size_t>(parent)] * local;
}

void setGlobalRotation(int bone, const glm::quat& global, const std::array<glm::mat4, kBoneCount>& model,
                       Pose& pose) {
    const int parent = kBoneParents[static_cast<std::size_t>(bone)];
    const glm::quat parentGlobal =
        parent < 0 ? glm::quat(1, 0, 0, 0) : jointRotation(model[static_cast<std::size_t>(parent)]);
    // Global is parent times local, so the parent is divided out on the left. With the parent at
    // 30 degrees about x and 50 wanted about x, the local rotation becomes 20.
    pose.local[static_cast<std::size_t>(bone)] = glm::normalize(glm::inverse(parentGlobal) * global);
}

struct ArmBones {
    int upper, fore, hand;
};

ArmBones armBones(Side side) {
    if (side == Side::Left)
        return {boneIndex(Bone::UpperArmL), boneIndex(Bone::ForearmL), boneIndex(Bone::HandL)};
    return {boneIndex(Bone::UpperArmR), boneIndex(Bone::ForearmR), boneIndex(Bone::HandR)};
}

void lookAt(const Skeleton& skeleton, const glm::mat4& worldToObject, const LookAtGoal& goal, Pose& pose,
            std::array<glm::mat4, kBoneCount>& model) {
    const int head = boneIndex(Bone::Head);
    const int neck = boneIndex(Bone::Neck);
    const glm::vec3 eye = jointPosition(model[static_cast<std::size_t>(head)]);
    const glm::vec3 target = glm::vec3(worldToObject * glm::vec4(goal.target, 1));
    const glm::vec3 toTarget = target - eye;
    // A target on the head joint gives no direction, and normalising it would put NaNs into the
    // pose.
    if (glm::length(toTarget) < kEpsilon) return;
    glm::vec3 desired = glm::normalize(toTarget);

    // Keep the wanted direction within reach of the neck.
    const glm::quat neckRot = jointRotation(model[static_cast<std::size_t>(neck)]);
    const glm::vec3 neckForward = neckRot * glm::vec3(0, 0, 1);
    const glm::vec3 up = neckRot * glm::vec3(0, 1, 0);
    const float fromNeck = std::acos(std::clamp(glm::dot(neckForward, desired), -1.0f, 1.0f));
    if (fromNeck > goal.maxAngle) {
        const glm::quat limit = rotationBetween(neckForward, desired, up);
        // Slerping from identity takes a fraction of the full turn: at 120 degrees from the neck
        // with an 80 degree limit, two thirds of it is applied. The branch condition keeps the
        // divisor above zero for a non-negative limit.
        desired = glm::slerp(glm::quat(1, 0, 0, 0), limit, goal.maxAngle / fromNeck) * neckForward;
    }

    const glm::quat headRot = jointRotation(model[static_cast<std::size_t>(head)]);
    const glm::vec3 forward = headRot * glm::vec3(0, 0, 1);
    const glm::quat turn = rotationBetween(forward, desired, up);
    const glm::quat partial = glm::slerp(glm::quat(1, 0, 0, 0), turn, std::clamp(goal.weight, 0.0f, 1.0f));
    // The turn is expressed in model space, so it multiplies from the left. The head has no child
    // bones, so refreshing it alone leaves the model array consistent.
    setGlobalRotation(head, partial * headRot, model, pose);
    refresh(skeleton, pose, head, model);
}

}  // namespace

void solveArmIk(const Skeleton& skeleton, Side side, const glm::vec3& goalModel, float weight, Pose& pose,
                std::array<glm::mat4, kBoneCount>& model) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    if (weight <= 0) return;
    const ArmBones arm = armBones(side);
    const auto at = [](int b) { return static_cast<std::size_t>(b); };

    const glm::vec3 a = jointPosition(model[at(arm.upper)]);
    const glm::vec3 b = jointPosition(model[at(arm.fore)]);
    const glm::vec3 c = jointPosition(model[at(arm.hand)]);
    // The weight blends wrist positions rather than joint angles: 0.5 aims for the midpoint
    // between the current wrist and the goal.
    const glm::vec3 target = glm::mix(c, goalModel, weight);
    // A bone's offset is measured from its parent joint, so the forearm's offset is the upper
    // arm's length and the hand's is the forearm's.
    const float upperLen = glm::length(skeleton.bindOffset[at(arm.fore)]);
    const float foreLen = glm::length(skeleton.bindOffset[at(arm.hand)]);
    glm::quat upperRot = jointRotation(model[at(arm.upper)]);
    glm::quat foreRot = jointRotation(model[at(arm.fore)]);

    // Bend plane: the arm's current one, or the elbow's natural forward bend
    // (about the upper arm's x axis) when the arm is straight.
    glm::vec3 bendAxis = glm::cross(c - a, b - a);
    // The cross product grows with the arm's dimensions, so the threshold is scaled by both bone
    // lengths to work alike for small and large bodies.
    if (glm::length(bendAxis) < 1e-4f * upperLen * foreLen) bendAxis = upperRot * glm::vec3(1, 0, 0);
    bendAxis = glm::normalize(bendAxis);

    // Elbow angle from the law of cosines for the clamped reach.
    const float reach =
        std::clamp(glm::length(target - a), std::abs(upperLen - foreLen) + kEpsilon, upperLen + foreLen);
    // With lengths 0.33 and 0.27, a reach of 0.60 gives -1, a straight elbow at 180 degrees; a
    // reach of 0.45 gives about -0.116, or roughly 97 degrees.
    const float cosWanted =
        (upperLen * upperLen + foreLen * foreLen - reach * reach) / (2 * upperLen * foreLen);
    const float wanted = std::acos(std::clamp(cosWanted, -1.0f, 1.0f));
    const float current =
        std::acos(std::clamp(glm::dot(glm::normalize(a - b), glm::normalize(c - b)), -1.0f, 1.0f));
    // Turning the forearm positively about bendAxis opens the elbow, so a wanted angle below the
    // current one gives a negative turn that folds it.
    const glm::quat bend = glm::angleAxis(wanted - current, bendAxis);
    foreRot = bend * foreRot;
    const glm::vec3 wrist = b + bend * (c - b);

    // Swing the whole arm about the shoulder so the wrist points at the goal.
    const glm::vec3 toTarget = target - a;
    // With the target or the bent wrist on the shoulder there is no direction to swing between, so
    // only the elbow bend is kept.
    if (glm::length(toTarget) > kEpsilon && glm::length(wrist - a) > kEpsilon) {
        const glm::quat swing =
            rotationBetween(glm::normalize(wrist - a), glm::normalize(toTarget), bendAxis);
        // Applying the same swing to both bones preserves the elbow angle just solved.
        upperRot = swing * upperRot;
        foreRot = swing * foreRot;
    }

    // The upper arm is refreshed before the forearm is set, because the forearm's local rotation
    // is derived from the upper arm's new matrix.
    setGlobalRotation(arm.upper, upperRot, model, pose);
    refresh(skeleton, pose, arm.upper, model);
    setGlobalRotation(arm.fore, foreRot, model, pose);
    refresh(skeleton, pose, arm.fore, model);
    // The hand follows the forearm; a rotation goal can orient it after.
    refresh(skeleton, pose, arm.hand, model);
}

void applyIk(const Skeleton& skeleton, const glm::mat4& objectToWorld, const IkGoals& goals, Pose& pose,
             std::array<glm::mat4, kBoneCount>& model) {
    const glm::mat4 worldToObject = glm::inverse(objectToWorld);
    const glm::quat objectRot = jointRotation(objectToWorld);
    for (int s = 0; s < 2; ++s) {
        const HandIkGoal& g = goals.hands[static_cast<std::size_t>(s)];
        const Side side = static_cast<Side>(s);
        if (g.positionWeight > 0)
            solveArmIk(skeleton, side, glm::vec3(worldToObject * glm::vec4(g.position, 1)), g.positionWeight,
                       pose, model);
        // This follows the position solve because moving the forearm also turns the hand. Rotating
        // the hand leaves the wrist in place, since its joint position depends only on the
        // forearm's matrix and the bind offset.
        if (g.rotationWeight > 0) {
            const int hand = armBones(side).hand;
            const glm::quat current = jointRotation(model[static_cast<std::size_t>(hand)]);
            const glm::quat wanted = glm::normalize(glm::inverse(objectRot) * g.rotation);
            setGlobalRotation(hand, glm::slerp(current, wanted, std::clamp(g.rotationWeight, 0.0f, 1.0f)),
                              model, pose);
            refresh(skeleton, pose, hand, model);
        }
    }
    if (goals.look.weight > 0) lookAt(skeleton, worldToObject, goals.look, pose, model);
}

}  // namespace rh::anim
