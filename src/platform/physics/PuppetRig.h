#pragma once
// The layout of a fighter's ragdoll, derived from its skeleton: which bones
// carry a rigid body, the body shapes and masses, and the joints between
// them with human limits. Pure data, built once per puppet.
#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/anim/Skeleton.h"

namespace rh::physics {

inline constexpr int kPuppetBodyCount = 11;

struct PuppetBodySpec {
    anim::Bone bone;
    float radius;
    float cylinder;    // length of the capsule's straight part
    bool across;       // capsule lies along the bone's X axis (pelvis, chest)
    float mass;        // kg
    glm::mat4 offset;  // body frame (capsule centre, capsule axis Y or X) in the bone's frame
};

enum class JointKind { Cone, Hinge };

struct PuppetJointSpec {
    int parent;  // body indices
    int child;
    JointKind kind;
    glm::vec3 pivot;  // in model space at the bind pose
    // Constraint frames in model space at the bind pose. Cone: X is the twist
    // axis; the parent's frame X is the centre of the cone, the child's lies
    // along the child bone. Hinge: Z is the hinge axis; both frames coincide.
    glm::quat parentFrame;
    glm::quat childFrame;
    float swing1 = 0, swing2 = 0, twist = 0;  // cone spans (radians)
    float low = 0, high = 0;                  // hinge range in Bullet's angle convention
};

struct PuppetRig {
    std::vector<PuppetBodySpec> bodies;
    std::vector<PuppetJointSpec> joints;
    std::array<int, anim::kBoneCount> bodyOfBone;  // -1: the bone follows its parent
    std::array<glm::mat4, anim::kBoneCount> bindModel;
};

PuppetRig makePuppetRig(const anim::Skeleton& skeleton);

}  // namespace rh::physics
