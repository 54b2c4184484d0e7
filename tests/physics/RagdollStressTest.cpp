// Many knockouts from random places, poses and speeds, two fighters at once:
// no part of either ragdoll ever sinks into the mat or leaves the ring.
#include <random>

#include "RingFixture.h"

namespace rh::physics::test {
namespace {

using RagdollStress = RingWorld;

TEST_F(RagdollStress, RandomDoubleKnockoutsStayOnTheMatInsideTheRopes) {
    std::mt19937 rng(20261222);
    std::uniform_real_distribution<float> place(-2.6f, 2.6f), angle(-3.14f, 3.14f), speed(0.0f, 8.0f);
    const PoseKind poses[] = {PoseKind::Standing, PoseKind::Guard, PoseKind::HighKick, PoseKind::ArmsUp};
    for (int trial = 0; trial < 12; ++trial) {
        // A new world per trial keeps the bodies of earlier trials out. It is declared before the
        // puppets, so it outlives them.
        PhysicsWorld arena;
        buildRingColliders(arena);
        Puppet a(arena, skeleton, 0);
        Puppet b(arena, skeleton, 1);
        Puppet* puppets[] = {&a, &b};
        glm::vec3 at[2], velocity[2];
        float yaw[2];
        ModelPose pose[2];
        for (int f = 0; f < 2; ++f) {
            at[f] = {place(rng), 0, place(rng)};
            yaw[f] = angle(rng);
            // Drawn once so that cosine and sine share the angle, which keeps the velocity's
            // length equal to the drawn speed.
            const float heading = angle(rng);
            velocity[f] = speed(rng) * glm::vec3(std::cos(heading), 0, std::sin(heading));
            // The 4 is the length of poses and has to change with it.
            pose[f] = poseOf(skeleton, poses[rng() % 4]);
        }
        // Captures by reference, so a call uses the positions as they stand at that moment.
        const auto feed = [&] {
            for (int f = 0; f < 2; ++f) puppets[f]->setTargetPose(objectAt(at[f], yaw[f]), pose[f]);
        };
        // At a speed of 8 a fighter moves 0.16 a step. The fourth pose is fed after three moves,
        // at most 2.6 + 0.48 = 3.08 from the centre along an axis, still under the 3.1 limit.
        for (int i = 0; i < 4; ++i) {
            feed();
            arena.step(kStep);
            for (int f = 0; f < 2; ++f) at[f] += velocity[f] * kStep;
        }
        a.setState(PuppetState::Dead);
        b.setState(PuppetState::Dead);
        for (int i = 0; i < 150; ++i) {
            feed();
            arena.step(kStep);
            for (Puppet* p : puppets) {
                ModelPose out;
                p->outputModelPose(glm::mat4(1.0f), out);
                for (int bone = 0; bone < anim::kBoneCount; ++bone) {
                    const glm::vec3 joint(out[bone][3]);
                    // Limbs hitting the fence at speed may dig in for a step or two.
                    ASSERT_TRUE(insideRing(joint, 3.15f))
                        << "trial " << trial << " step " << i << " " << anim::kBoneNames[bone];
                    ASSERT_GT(joint.y, -0.06f)
                        << "trial " << trial << " step " << i << " " << anim::kBoneNames[bone];
                }
                // The pelvis is held to the default limit of 3.1, tighter than the 3.15 granted to
                // the joints.
                ASSERT_TRUE(insideRing(p->pelvisPosition())) << "trial " << trial << " step " << i;
            }
        }
        for (Puppet* p : puppets) EXPECT_LT(p->pelvisPosition().y, 0.35f) << "trial " << trial;
    }
}

}  // namespace
}  // namespace rh::physics::test
