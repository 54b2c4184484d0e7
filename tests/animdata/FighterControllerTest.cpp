// The fighter controller driven frame by frame as the fight code drives it.
#include <algorithm>

#include "../RowName.h"
#include "ShippedAnimation.h"

namespace rh::anim::testing {
namespace {

// Each call starts a fresh run, so parameters, events and travel from one case cannot leak into
// the next. Only the controller definition is shared.
std::unique_ptr<AnimRun> fighter() {
    const Shipped& s = Shipped::get();
    if (!s.fighter) throw std::runtime_error(s.error);
    return std::make_unique<AnimRun>(s.fighter);
}

// The input is the name of the bool parameter to press, and the style is the value that chooses
// among that input's attacks.
struct AttackRunCase {
    const char* input;
    int style;
    const char* state;
};
void PrintTo(const AttackRunCase& c, std::ostream* os) { *os << c.input << "_style_" << c.style; }

class AttackRun : public ::testing::TestWithParam<AttackRunCase> {};

// The input is set for a single frame, as the game does, and the attack
// must still play through and hand back to free movement.
TEST_P(AttackRun, OneFrameOfInputPlaysTheWholeAttack) {
    const AttackRunCase& p = GetParam();
    auto run = fighter();
    run->steps(0.2f);
    // The style has to be in place before the input, because the attack is chosen in the single
    // step during which the input is set.
    run->animator().setFloat("Style", static_cast<float>(p.style));
    run->animator().setBool(p.input, true);
    run->step();
    run->animator().setBool(p.input, false);
    // After one step the attack may still be blending in, as the next state, or already be
    // current; either is accepted.
    EXPECT_TRUE(run->animator().nextState().isName(p.state) || run->state() == p.state) << run->state();

    bool reachedOne = false;
    // The condition also records whether the curve has touched 1 so far. Without that memory the
    // wait would succeed at once, since the run begins in "Locomotion" with the curve at zero. It
    // also waits for the transition to finish, so the fighter is fully home.
    bool backHome = run->stepUntil(1.5f, [&] {
        reachedOne = reachedOne || run->param("Attacking") == 1.0f;
        return reachedOne && run->state() == "Locomotion" && !run->animator().isInTransition() &&
               run->param("Attacking") == 0.0f;
    });
    EXPECT_TRUE(reachedOne) << "Attacking never reached exactly 1";
    EXPECT_TRUE(backHome) << "still in " << run->state() << " with Attacking " << run->param("Attacking");

    std::vector<std::string> order;
    for (const Seen& e : run->events()) order.push_back(e.function);
    // Exactly three events must have fired over the whole run, so one repeated during a blend
    // fails too. The assertion also protects the indexing below.
    ASSERT_EQ(order.size(), 3u);
    EXPECT_TRUE(order[0] == "SwishSFX" || order[0] == "SwashSFX") << order[0];
    EXPECT_EQ(order[1], "SetDamage");
    EXPECT_EQ(order[2], "HitReact");
}

INSTANTIATE_TEST_SUITE_P(
    Styles, AttackRun,
    ::testing::Values(AttackRunCase{"Punch", 0, "Jab"}, AttackRunCase{"Punch", 1, "Cross"},
                      AttackRunCase{"Punch", 2, "LeadHook"}, AttackRunCase{"Punch", 3, "RearHook"},
                      AttackRunCase{"Punch", 4, "Uppercut"}, AttackRunCase{"Kick", 0, "FrontKick"},
                      AttackRunCase{"Kick", 1, "LowKick"}, AttackRunCase{"Kick", 2, "BodyKick"},
                      AttackRunCase{"Kick", 3, "HighKick"}, AttackRunCase{"Kick", 4, "SpinningBackKick"}),
    [](const ::testing::TestParamInfo<AttackRunCase>& i) { return std::string(i.param.state); });

TEST(FighterController, StyleDrawnMidAttackDoesNotSwitchTheMotion) {
    auto run = fighter();
    run->animator().setBool("Punch", true);
    run->step();
    run->animator().setBool("Punch", false);
    run->steps(0.1f);
    // Style 3 would have picked "RearHook" at the start; changed partway through, it must leave
    // the running "Jab" alone.
    run->animator().setFloat("Style", 3);
    run->steps(0.1f);
    EXPECT_EQ(run->state(), "Jab");
}

TEST(FighterController, LocomotionBlendMovesAtTheWalkingPace) {
    struct Case {
        float x, y;
        glm::vec3 velocity;
    };
    // Positive X steps toward positive x, the direction of the "step_left" clip, and positive Y
    // walks forward along z. The last case checks that a centred input stands still.
    for (const Case& c : {Case{0, 1, {0, 0, 1.2f}}, Case{0, -1, {0, 0, -1.0f}}, Case{1, 0, {0.9f, 0, 0}},
                          Case{-1, 0, {-0.9f, 0, 0}}, Case{0, 0, {0, 0, 0}}}) {
        auto run = fighter();
        run->animator().setFloat("X", c.x);
        run->animator().setFloat("Y", c.y);
        run->steps(2.8f);
        // Average velocity over the whole run, including any blending at the start, which the
        // tolerance has to absorb.
        const glm::vec3 v = run->travelled() / run->time();
        // The tolerance is 15% of the speed but never less than 0.075. At 1.2 it is 0.18; on an
        // axis expected to be zero a plain percentage would allow nothing.
        EXPECT_NEAR(v.x, c.velocity.x, 0.15f * std::max(0.5f, std::abs(c.velocity.x))) << c.x << "," << c.y;
        EXPECT_NEAR(v.z, c.velocity.z, 0.15f * std::max(0.5f, std::abs(c.velocity.z))) << c.x << "," << c.y;
        EXPECT_EQ(run->state(), "Locomotion");
    }
}

TEST(FighterController, BlockHoldsWhileSetAndOnlyFromLocomotion) {
    auto run = fighter();
    run->animator().setBool("Block", true);
    run->steps(2.0f);
    EXPECT_EQ(run->state(), "Block");
    // The punch stays set for the full 0.3 s, giving an unwanted transition many frames in which
    // to appear.
    run->animator().setBool("Punch", true);
    run->steps(0.3f);
    EXPECT_EQ(run->state(), "Block") << "an attack started from the block";
    // Punch is released before the block ends; if it were still set, the return to "Locomotion"
    // would start an attack.
    run->animator().setBool("Punch", false);
    run->animator().setBool("Block", false);
    run->steps(0.3f);
    EXPECT_EQ(run->state(), "Locomotion");
}

TEST(FighterController, DodgeSlipsAboutFortyCentimetresAndReturns) {
    auto run = fighter();
    run->animator().setBool("Dodge", true);
    run->step();
    run->animator().setBool("Dodge", false);
    run->steps(1.0f);
    EXPECT_EQ(run->state(), "Locomotion");
    // Accepts 32 to 48 cm in any direction; the next check fixes the direction, as forward is
    // positive z.
    EXPECT_NEAR(glm::length(run->travelled()), 0.4f, 0.08f);
    EXPECT_LT(run->travelled().z, 0.0f) << "a dodge backs away";
}

// The id is a float because it is passed to the controller as a float parameter.
struct HitCase {
    float hitId;
    const char* state;
    const char* pain;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.state; }

class HitRun : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitRun, HitPicksTheReactionByHitID) {
    const HitCase& p = GetParam();
    auto run = fighter();
    run->steps(0.1f);
    // The id is set before the trigger, so it is already there when the step that takes the hit
    // chooses a reaction.
    run->animator().setFloat("HitID", p.hitId);
    run->animator().setTrigger("Hit");
    run->step();
    // One step after the trigger the reaction is expected as the transition's target, not yet as
    // the current state.
    EXPECT_TRUE(run->animator().nextState().isName(p.state)) << run->state();
    run->steps(0.1f);
    // The fighter must already count as busy about 0.1 s into the hit, and the pain sound must
    // have fired by then.
    EXPECT_GT(run->param("Busy"), 0.0f);
    const bool pained = std::any_of(run->events().begin(), run->events().end(),
                                    [&](const Seen& e) { return e.function == p.pain; });
    EXPECT_TRUE(pained) << p.pain;
}

INSTANTIATE_TEST_SUITE_P(
    Reactions, HitRun,
    ::testing::Values(HitCase{0, "HitHeadLeft", "PainSFX1"}, HitCase{1, "HitHeadRight", "PainSFX2"},
                      HitCase{2, "HitBody", "PainSFX3"}, HitCase{3, "HitHeavy", "PainSFX1"}),
    [](const ::testing::TestParamInfo<HitCase>& i) { return std::string(i.param.state); });

TEST(FighterController, LightHitReturnsToLocomotionAndFreesTheFighter) {
    auto run = fighter();
    run->animator().setFloat("HitID", 2);
    run->animator().setTrigger("Hit");
    ASSERT_TRUE(run->stepUntil(0.2f, [&] { return run->state() == "HitBody"; }));
    // Both conditions must hold in the same frame: reaching "Locomotion" is not enough while
    // "Busy" is above zero.
    EXPECT_TRUE(
        run->stepUntil(1.5f, [&] { return run->state() == "Locomotion" && run->param("Busy") == 0.0f; }));
}

TEST(FighterController, HeavyHitFallsGetsUpAndIsUntouchableOnTheFloor) {
    auto run = fighter();
    run->animator().setFloat("HitID", 3);
    run->animator().setTrigger("Hit");
    // Nothing is set after the heavy hit; the fall has to follow from the reaction by itself.
    ASSERT_TRUE(run->stepUntil(1.0f, [&] { return run->state() == "Fall"; }));
    run->steps(0.3f);
    // A blow on the floor is never taken, and a celebration neither.
    run->animator().setFloat("HitID", 0);
    // Hit and celebration are requested together while the fighter is down, and the state must
    // still be "Fall" 0.3 s later.
    run->animator().setTrigger("Hit");
    run->animator().setBool("Celebrate", true);
    run->steps(0.3f);
    EXPECT_EQ(run->state(), "Fall");
    // Both requests are withdrawn, so neither can be taken later and divert the get-up that
    // follows.
    run->animator().resetTrigger("Hit");
    run->animator().setBool("Celebrate", false);
    ASSERT_TRUE(run->stepUntil(2.0f, [&] { return run->state() == "GetUpSupine"; }));
    EXPECT_GT(run->param("Busy"), 0.0f);
    ASSERT_TRUE(run->stepUntil(3.0f, [&] { return run->state() == "Locomotion"; }));
    // Allows any blend out of the get-up to finish before "Busy" is required to be exactly zero.
    run->steps(0.3f);
    EXPECT_EQ(run->param("Busy"), 0.0f);
    const long getUps = std::count_if(run->events().begin(), run->events().end(),
                                      [](const Seen& e) { return e.function == "GetUpSFX"; });
    // Counting, not merely searching, catches a get-up that sounds twice.
    EXPECT_EQ(getUps, 1);
}

TEST(FighterController, GetUpProneByNameReturnsToLocomotion) {
    auto run = fighter();
    // The state is entered by name and no parameter is set, so leaving it depends entirely on the
    // controller's own transitions.
    ASSERT_TRUE(run->animator().play("GetUpProne"));
    EXPECT_TRUE(run->stepUntil(3.0f, [&] { return run->state() == "Locomotion"; }));
}

TEST(FighterController, ResetReturnsToLocomotionAndNeverLingers) {
    auto run = fighter();
    run->animator().setBool("Block", true);
    run->steps(0.3f);
    ASSERT_EQ(run->state(), "Block");
    run->animator().setTrigger("Reset");
    // "Block" is still set here, so the reset has to win against a held input. The wait ends at
    // the first frame in "Locomotion", and the block is released straight afterwards so that it
    // cannot pull the fighter back.
    EXPECT_TRUE(run->stepUntil(0.2f, [&] { return run->state() == "Locomotion"; }));
    run->animator().setBool("Block", false);
    run->steps(0.3f);

    // Fired while already in Locomotion it is used up there, so the next
    // attack is not cut short by it.
    run->animator().setTrigger("Reset");
    run->steps(0.2f);
    // A trigger that is still pending would read as true.
    EXPECT_FALSE(run->animator().getBool("Reset"));
    run->animator().setBool("Kick", true);
    run->step();
    run->animator().setBool("Kick", false);
    run->steps(0.2f);
    // A leftover reset would have sent the fighter back to "Locomotion" within these 0.2 s.
    EXPECT_EQ(run->state(), "FrontKick");
}

TEST(FighterController, CelebrateWhileSetThenBack) {
    auto run = fighter();
    run->animator().setBool("Celebrate", true);
    // Three seconds with the bool held shows that the celebration does not end by itself.
    run->steps(3.0f);
    EXPECT_EQ(run->state(), "Celebrate");
    run->animator().setBool("Celebrate", false);
    run->steps(0.5f);
    EXPECT_EQ(run->state(), "Locomotion");
}

TEST(FighterController, IntrosPlayOnceThenFight) {
    for (const char* trigger : {"Intro", "Intro2"}) {
        auto run = fighter();
        run->animator().setTrigger(trigger);
        run->steps(0.5f);
        // Each intro state has the same name as its trigger, so one string serves for both.
        EXPECT_EQ(run->state(), trigger);
        EXPECT_TRUE(run->stepUntil(4.0f, [&] { return run->state() == "Locomotion"; })) << trigger;
    }
}

TEST(FighterController, MenuPosesHoldWhenPlayedByName) {
    // The list holds "idle1" and "s_0" to "s_7", nine states in all.
    std::vector<std::string> names = {"idle1"};
    for (int i = 0; i < 8; ++i) names.push_back("s_" + std::to_string(i));
    for (const std::string& n : names) {
        auto run = fighter();
        ASSERT_TRUE(run->animator().play(n)) << n;
        // Six seconds without input gives any timed exit a chance to fire, and any slow root drift
        // time to exceed 1 cm.
        run->steps(6.0f);
        EXPECT_EQ(run->state(), n);
        EXPECT_LT(glm::length(run->travelled()), 0.01f) << n << " wanders off";
    }
}

}  // namespace
}  // namespace rh::anim::testing
