#pragma once
// A ring world and standing fighters for the physics tests.
#include "platform/anim/Skeleton.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Puppet.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace rh::physics::test {

inline constexpr float kStep = 0.02f;

inline glm::mat4 objectAt(glm::vec3 position, float yawRadians = 0.0f) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), position), yawRadians, glm::vec3(0, 1, 0));
}

inline ModelPose standingPose(const anim::Skeleton& skeleton) {
    ModelPose model;
    anim::computeModelSpace(skeleton, anim::bindPose(skeleton), model);
    return model;
}

inline bool insideRing(glm::vec3 p, float half = 3.1f) {
    return std::abs(p.x) < half && std::abs(p.z) < half;
}

class RingWorld : public ::testing::Test {
protected:
    RingWorld() { world.buildRing(); }
    PhysicsWorld world;
    anim::Skeleton skeleton = anim::makeHumanSkeleton({});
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
