// The spectators' and the cinematic bars' controllers driven by parameters
// and by playing states by name.
#include "ShippedAnimation.h"

namespace rh::anim::testing {
namespace {

// The five thresholds must be exactly 0 to 4 in order, so a whole animID lands right on one
// motion. A threshold of 2.5 would make animID 2 or 3 mix two idles.
TEST(SpectatorController, AnimIdPicksOneIdleClipAlone) {
    const Shipped& s = Shipped::get();
    ASSERT_TRUE(s.spectator) << s.error;
    const StateDef& idle = s.spectator->states[static_cast<std::size_t>(s.spectator->stateIndex("Idle"))];
    ASSERT_EQ(idle.motions.size(), 5u);
    for (int id = 0; id < 5; ++id) EXPECT_EQ(idle.motions[static_cast<std::size_t>(id)].threshold, id);
}

TEST(SpectatorController, ClapAndCheer) {
    const Shipped& s = Shipped::get();
    ASSERT_TRUE(s.spectator) << s.error;
    AnimRun run(s.spectator);
    run.animator().setFloat("animID", 3);
    run.steps(1.0f);
    EXPECT_EQ(run.state(), "Idle");
    run.animator().setBool("Clap", true);
    run.steps(1.0f);
    EXPECT_EQ(run.state(), "Clap");
    // Clap stays set underneath. That shows Celebrate wins over it, and that clearing Celebrate
    // leads back to Clap and not to Idle.
    run.animator().setBool("Celebrate", true);
    run.steps(1.0f);
    EXPECT_EQ(run.state(), "Cheer");
    run.animator().setBool("Celebrate", false);
    run.steps(1.0f);
    EXPECT_EQ(run.state(), "Clap");
    run.animator().setBool("Clap", false);
    run.steps(1.0f);
    EXPECT_EQ(run.state(), "Idle");
}

TEST(CinematicBars, BarsSlideInAndOut) {
    const Shipped& s = Shipped::get();
    ASSERT_TRUE(s.bars) << s.error;
    AnimRun run(s.bars);
    // Before anything is played by name the bars must rest at exactly 0, or they would show at the
    // start.
    run.steps(0.5f);
    EXPECT_EQ(run.param("BarsAmount"), 0.0f);
    ASSERT_TRUE(run.animator().play("CinematicBarsIn"));
    run.steps(0.3f);
    // The wide range partway through proves a gradual slide; a jump straight to 1 would fail here.
    EXPECT_GT(run.param("BarsAmount"), 0.2f);
    EXPECT_LT(run.param("BarsAmount"), 0.8f);
    // Runs well past the slide, so the exact 1 also shows that the value holds once the bars are
    // in.
    run.steps(1.0f);
    EXPECT_EQ(run.param("BarsAmount"), 1.0f);
    ASSERT_TRUE(run.animator().play("CinematicBarsOut"));
    run.steps(1.0f);
    EXPECT_EQ(run.param("BarsAmount"), 0.0f);
}

}  // namespace
}  // namespace rh::anim::testing
