// The solver runs ten passes a step while the puppets follow the animation,
// twenty while a limp ragdoll falls, and ten again once it rests.
#include "RingFixture.h"

namespace rh::physics::test {
namespace {

using SolverPasses = RingWorld;

TEST_F(SolverPasses, TwentyOnlyWhileARagdollIsLimpAndMoving) {
    Puppet puppet(world, skeleton, 0);
    Puppet other(world, skeleton, 1);
    const glm::mat4 here = objectAt({0.0f, 0.0f, 0.0f});
    const glm::mat4 there = objectAt({0.0f, 0.0f, 1.5f}, 3.14159f);
    auto stepBoth = [&] {
        puppet.setTargetPose(here, standing);
        other.setTargetPose(there, standing);
        world.step(kStep);
    };
    for (int i = 0; i < 5; ++i) stepBoth();
    EXPECT_EQ(world.solverIterations(), 10) << "both following the animation";

    puppet.setState(PuppetState::Dead);
    stepBoth();
    EXPECT_EQ(world.solverIterations(), 20) << "the knocked-out one falls";
    int steps = 0;
    while (!puppet.resting() && steps < 500) {
        stepBoth();
        ++steps;
        if (!puppet.resting()) {
            ASSERT_EQ(world.solverIterations(), 20) << "still moving after " << steps << " steps";
        }
    }
    ASSERT_TRUE(puppet.resting());
    stepBoth();
    EXPECT_EQ(world.solverIterations(), 10) << "at rest on the mat";

    puppet.setState(PuppetState::Alive);
    stepBoth();
    EXPECT_EQ(world.solverIterations(), 10) << "standing again";
}

}  // namespace
}  // namespace rh::physics::test
