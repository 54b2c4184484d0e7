#pragma once
// The fighter's skeleton built from body proportions, the local pose that
// clips produce, and the matrices the renderer and the ragdoll consume.
#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/HumanBones.h"

namespace rh::anim {

// Height in metres; the other fields are scale factors around 1.
struct BodyProportions {
    float height = 1.80f;
    float shoulderWidth = 1.0f;
    float limbThickness = 1.0f;  // read by the mannequin builder, not the bones
    float headSize = 1.0f;
};

struct Skeleton {
    // Joint position relative to the parent joint, in the parent's frame;
    // for the hips: relative to the object origin on the floor.
    std::array<glm::vec3, kBoneCount> bindOffset;
    // End of the bone's visible segment in its own frame (elbow for the upper
    // arm, toe for the foot, top of the skull for the head).
    std::array<glm::vec3, kBoneCount> tip;
    // Inverse of each joint's model-space bind matrix.
    std::array<glm::mat4, kBoneCount> inverseBind;
    float height;
};

// Clip data is authored for this height; poses scale by height / this.
inline constexpr float kReferenceHeight = 1.80f;

Skeleton makeHumanSkeleton(const BodyProportions& body);

// Local rotation of each bone relative to its parent, plus the hips joint
// position relative to the object origin.
struct Pose {
    std::array<glm::quat, kBoneCount> local;
    glm::vec3 hips;
};

Pose bindPose(const Skeleton& skeleton);

// Joint matrices relative to the object (model space).
void computeModelSpace(const Skeleton& skeleton, const Pose& pose, std::array<glm::mat4, kBoneCount>& out);

// Skinning matrices: model-space joint times inverse bind.
void computeSkinning(const Skeleton& skeleton, const std::array<glm::mat4, kBoneCount>& model,
                     std::array<glm::mat4, kBoneCount>& out);

}  // namespace rh::anim
