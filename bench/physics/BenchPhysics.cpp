// Cost of one 0.02 s physics step of a fight: two fighters' capsules and
// puppets in the ring, alive (following an animated pose), falling after a
// knockout, and lying at rest.
#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "content/RingColliders.h"
#include "platform/anim/Skeleton.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Puppet.h"

namespace {

using namespace rh;
using namespace rh::physics;

constexpr float kStep = 0.02f;

// The world is declared before the bodies and puppets built on it, so it is destroyed after them.
struct Fight {
    Fight() {
        buildRingColliders(world);
        anim::computeModelSpace(skeleton, anim::bindPose(skeleton), standing);
        for (int i = 0; i < 2; ++i) {
            bodies[i] = std::make_unique<CharacterBody>(world, i, skeleton.height);
            bodies[i]->setPosition({0, 0, i == 0 ? -0.8f : 0.8f});
            puppets[i] = std::make_unique<Puppet>(world, skeleton, i);
        }
    }

    // Fighters circle and sway; arms swing so every body moves each step.
    void step() {
        // Time comes from the world's step count, not a clock, so the motion repeats exactly: step
        // 50 is t = 1 s.
        const float t = kStep * static_cast<float>(world.stepCount());
        anim::Pose pose = anim::bindPose(skeleton);
        const float swing = 0.8f * std::sin(6.0f * t);
        pose.local[anim::boneIndex(anim::Bone::UpperArmL)] = glm::angleAxis(-swing, glm::vec3(1, 0, 0));
        pose.local[anim::boneIndex(anim::Bone::UpperArmR)] = glm::angleAxis(swing, glm::vec3(1, 0, 0));
        pose.local[anim::boneIndex(anim::Bone::ForearmL)] = glm::angleAxis(-1.2f, glm::vec3(1, 0, 0));
        ModelPose model;
        anim::computeModelSpace(skeleton, pose, model);
        for (int i = 0; i < 2; ++i) {
            const float dir = i == 0 ? 1.0f : -1.0f;
            // Each step moves a fighter 0.02 along a heading that turns with t; dir mirrors the z
            // part, so the two circle in opposite senses.
            bodies[i]->moveAndSlide(glm::vec3(std::cos(t), 0, dir * std::sin(t)) * 0.02f);
            const glm::mat4 object = glm::translate(glm::mat4(1.0f), bodies[i]->position());
            // Both puppets share one model-space pose; only the object matrix sets them apart.
            // Targets are set before world.step so that this step already follows them.
            puppets[i]->setTargetPose(object, model);
        }
        world.step(kStep);
    }

    // Going through Alive first makes Dead a fresh change of state, even for a puppet that is
    // already dead, so the fall can be started again.
    void knockOut() {
        for (auto& p : puppets) {
            p->setState(PuppetState::Alive);
            p->setState(PuppetState::Dead);
        }
    }

    PhysicsWorld world;
    anim::Skeleton skeleton = anim::makeHumanSkeleton({});
    ModelPose standing;
    std::unique_ptr<CharacterBody> bodies[2];
    std::unique_ptr<Puppet> puppets[2];
};

void BM_StepTwoAlive(benchmark::State& state) {
    Fight fight;
    for (auto _ : state) fight.step();
}
BENCHMARK(BM_StepTwoAlive)->Unit(benchmark::kMicrosecond);

// The first 1.5 s after a knockout: the ragdolls fall and tumble onto the mat.
void BM_StepTwoDeadFalling(benchmark::State& state) {
    Fight fight;
    // One step before the knockout gives the puppets a target pose to fall from.
    fight.step();
    fight.knockOut();
    int steps = 0;
    for (auto _ : state) {
        fight.step();
        // 75 steps of 0.02 s make the 1.5 s. The next knockout is set up with the timer paused, so
        // only steps are measured.
        if (++steps == 75) {
            state.PauseTiming();
            fight.knockOut();
            steps = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StepTwoDeadFalling)->Unit(benchmark::kMicrosecond);

void BM_StepTwoDeadResting(benchmark::State& state) {
    Fight fight;
    fight.step();
    fight.knockOut();
    // 400 untimed steps, 8 s of simulation, give the ragdolls time to settle.
    for (int i = 0; i < 400; ++i) fight.step();
    for (auto _ : state) fight.step();
    // Reads 1 only if both puppets are at rest at the end; 0 means the timing includes a body
    // still moving.
    state.counters["resting"] = fight.puppets[0]->resting() && fight.puppets[1]->resting();
}
BENCHMARK(BM_StepTwoDeadResting)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
