/*
 * Gives the physics tests a shared world, skeleton and pose source. The RingWorld fixture builds
 * the ring colliders and a standing pose for a new world per test, and run() feeds that pose
 * before a step. The free functions build object matrices and model-space poses, and check that a
 * point is within the ropes.
 */
#pragma once
// A ring world and standing fighters for the physics tests.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "content/RingColliders.h"
#include "platform/anim/Skeleton.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Puppet.h"

namespace rh::physics::test {

inline constexpr float kStep = 0.02f;

// Turns about the object's own origin first, then moves it. A yaw of pi makes a fighter that faces
// +z face -z.
inline glm::mat4 objectAt(glm::vec3 position, float yawRadians = 0.0f) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), position), yawRadians, glm::vec3(0, 1, 0));
}

inline ModelPose standingPose(const anim::Skeleton& skeleton) {
    ModelPose model;
    anim::computeModelSpace(skeleton, anim::bindPose(skeleton), model);
    return model;
}

enum class PoseKind { Standing, Guard, HighKick, ArmsUp };

// A few poses a fighter can be knocked out of, some with joints past the
// ragdoll's limits.
inline ModelPose poseOf(const anim::Skeleton& skeleton, PoseKind kind) {
    using anim::Bone;
    anim::Pose pose = anim::bindPose(skeleton);
    // Replaces the bone's local rotation instead of adding to it, so a second turn of the same
    // bone would discard the first.
    const auto turn = [&](Bone b, float angle, glm::vec3 axis) {
        pose.local[anim::boneIndex(b)] = glm::angleAxis(angle, axis);
    };
    const glm::vec3 x(1, 0, 0), z(0, 0, 1);
    if (kind == PoseKind::Guard || kind == PoseKind::HighKick) {
        turn(Bone::UpperArmL, -0.6f, x);
        turn(Bone::UpperArmR, -0.6f, x);
        turn(Bone::ForearmL, -2.0f, x);
        turn(Bone::ForearmR, -2.0f, x);
    }
    if (kind == PoseKind::HighKick) {
        turn(Bone::ThighR, -1.6f, x);
        turn(Bone::ShinR, 0.3f, x);
        turn(Bone::Spine, 0.3f, x);
    }
    if (kind == PoseKind::ArmsUp) {
        turn(Bone::UpperArmL, 2.9f, z);
        turn(Bone::UpperArmR, -2.9f, z);
        // Past the elbow range of -2.75 to 0.15 that the knockout test checks after the fall.
        turn(Bone::ForearmL, -2.9f, x);
    }
    ModelPose model;
    anim::computeModelSpace(skeleton, pose, model);
    return model;
}

inline bool insideRing(glm::vec3 p, float half = 3.1f) {
    // Both comparisons are strict and false for NaN, so a simulation that blows up fails the check
    // too.
    return std::abs(p.x) < half && std::abs(p.z) < half;
}

class RingWorld : public ::testing::Test {
protected:
    RingWorld() { buildRingColliders(world); }
    PhysicsWorld world;
    anim::Skeleton skeleton = anim::makeHumanSkeleton({});
    // Has to stay below skeleton, which its initialiser reads.
    ModelPose standing = standingPose(skeleton);

    // Feeds the same pose to the puppet and steps the world `steps` times.
    void run(Puppet& puppet, const glm::mat4& object, int steps) {
        for (int i = 0; i < steps; ++i) {
            puppet.setTargetPose(object, standing);
            world.step(kStep);
        }
    }
};

}  // namespace rh::physics::test
