#pragma once
// The IK pass that runs after sampling: two-bone IK for each hand and a head
// look-at. Goals are world-space; the object's world matrix (rigid) maps them
// into the model space of the pose. Only rotations change, so no bone ever
// stretches: an unreachable goal leaves the arm straight, pointing at it.
#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Skeleton.h"

namespace rh::anim {

struct HandIkGoal {
    glm::vec3 position{0};
    // World rotation of the hand bone; identity is the bind orientation of an
    // upright object facing +Z (hand hanging, palm inwards).
    glm::quat rotation{1, 0, 0, 0};
    float positionWeight = 0;  // 0..1
    float rotationWeight = 0;  // 0..1
};

struct LookAtGoal {
    glm::vec3 target{0};
    float weight = 0;  // 0..1
    // The head turns at most this far from the neck's forward direction.
    float maxAngle = glm::radians(80.0f);
};

enum class Side { Left = 0, Right = 1 };  // the fighter's own left and right

struct IkGoals {
    std::array<HandIkGoal, 2> hands;  // indexed by Side
    LookAtGoal look;
};

// Solves one arm so the wrist reaches goalModel (model space), the elbow
// bending in the arm's current plane (forward for a straight arm).
void solveArmIk(const Skeleton& skeleton, Side side, const glm::vec3& goalModel, float weight, Pose& pose,
                std::array<glm::mat4, kBoneCount>& model);

// Updates both the local pose and the model-space matrices.
void applyIk(const Skeleton& skeleton, const glm::mat4& objectToWorld, const IkGoals& goals, Pose& pose,
             std::array<glm::mat4, kBoneCount>& model);

}  // namespace rh::anim
