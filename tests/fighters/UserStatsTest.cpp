// The fighter record: targets, animation parameters, stamina rate and
// playback speed, health regeneration, keyboard reading, distance keeping,
// turning and the stamina economy.
#include <gtest/gtest.h>

#include <cmath>

#include "FighterRig.h"
#include "platform/core/Random.h"
#include "platform/math/Math.h"

namespace rh::test {
namespace {

// Puts two fighters in a small scene, sets fields, raw axes or buttons, steps a frame and reads
// back the effect on the fighter record, the animator or the transform. Settings must be in place
// before the frame call, because the checks look at what that frame did with them. Tests that run
// a table build a fresh rig for each row, so that a rate or pose left by one row can't leak into
// the next. A frame without an explicit length advances 0.02 s, and the expected amounts of
// movement, turning and stamina rest on that.
float yawDegrees(const GameObject* o) {
    const glm::vec3 f = o->transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST(UserStatsSetUp, EachFighterFacesTheOtherAndKeepsItsFirstTarget) {
    FighterRig rig;
    EXPECT_EQ(FighterRig::stats(rig.a).Target, rig.b);
    EXPECT_TRUE(FighterRig::stats(rig.b).Is_enemy);
    EXPECT_EQ(FighterRig::stats(rig.b).Target, rig.a);
    EXPECT_EQ(fieldOf(FighterRig::stats(rig.a), "anim"), "A");
    EXPECT_EQ(fieldOf(FighterRig::stats(rig.a), "HIT_React"), "A");

    // Pointing the manager at another object after set-up must leave the target alone: after two
    // more frames A still aims at B, not at the camera.
    rig.manager().Enemy = rig.cam;
    rig.frames(2);
    EXPECT_EQ(FighterRig::stats(rig.a).Target, rig.b);
}

TEST(UserStatsParameters, InputsBecomeAnimationParameters) {
    struct Case {
        bool inverted;
        float speed, dir, x, y;
    };
    // X takes Speed and Y takes Dir, and inversion negates both: 0.5 and -1 become -0.5 and 1.
    for (const Case& c : {Case{false, 0.5f, -1.0f, 0.5f, -1.0f}, Case{true, 0.5f, -1.0f, -0.5f, 1.0f}}) {
        FighterRig rig;
        User_Stats& s = FighterRig::stats(rig.a);
        s.InvertedControl = c.inverted;
        s.Speed = c.speed;
        s.Dir = c.dir;
        s.Block = true;
        s.Kick = true;
        // The style is stored as an integer but reaches the animator as a float parameter.
        setField(s, "styleID", 3);
        rig.frame();
        Animator& an = FighterRig::anim(rig.a);
        EXPECT_FLOAT_EQ(an.getFloat("X"), c.x) << "inverted " << c.inverted;
        EXPECT_FLOAT_EQ(an.getFloat("Y"), c.y) << "inverted " << c.inverted;
        EXPECT_TRUE(an.getBool("Block"));
        EXPECT_TRUE(an.getBool("Kick"));
        EXPECT_FALSE(an.getBool("Punch"));
        EXPECT_FLOAT_EQ(an.getFloat("Style"), 3.0f);
    }
}

TEST(UserStatsParameters, DodgeIsOnlyTakenInLocomotionAndOutsideItKeepsTheLastRate) {
    FighterRig rig;
    User_Stats& s = FighterRig::stats(rig.a);
    Animator& an = FighterRig::anim(rig.a);
    // The kick leaves action 1 and rate 35 behind, values that differ from a dodge's 2 and 10, so
    // the checks below can tell a refused dodge from an accepted one.
    s.Kick = true;
    rig.frame();
    s.Kick = false;
    ASSERT_EQ(fieldOf(s, "actionID"), 1);

    s.Dodge = true;
    // Outside Locomotion the request is dropped and the kick's rate stays. Dodge remains set on
    // the record, so going back to Locomotion is the only change before the second half.
    an.play("Block");
    rig.frame();
    EXPECT_FALSE(an.getBool("Dodge"));
    EXPECT_EQ(fieldOf(s, "actionID"), 1);
    EXPECT_FLOAT_EQ(fieldOf(s, "staminaReductionValue").get<float>(), 35.0f);

    an.play("Locomotion");
    rig.frame();
    EXPECT_TRUE(an.getBool("Dodge"));
    EXPECT_EQ(fieldOf(s, "actionID"), 2);
    EXPECT_FLOAT_EQ(fieldOf(s, "staminaReductionValue").get<float>(), 10.0f);
}

TEST(UserStatsParameters, StaminaRateFollowsTheLastAction) {
    struct Case {
        const char* name;
        bool punch, kick, dodge;
        float damage, rate;
        int action;
    };
    // Dodge wins over kick and kick over punch when several are set. For a punch alone the rate
    // depends on Damage: 3.5 gives 35, while 3.0 still belongs to the middle band with 20, and 2.0
    // falls to the lowest with 5.
    const Case cases[] = {
        {"hard punch", true, false, false, 3.5f, 35.0f, 0},
        {"punch at damage 3", true, false, false, 3.0f, 20.0f, 0},
        {"medium punch", true, false, false, 2.5f, 20.0f, 0},
        {"light punch", true, false, false, 2.0f, 5.0f, 0},
        {"kick", false, true, false, 0.0f, 35.0f, 1},
        {"punch and kick", true, true, false, 3.5f, 35.0f, 1},
        {"dodge", false, false, true, 3.5f, 10.0f, 2},
        {"everything", true, true, true, 3.5f, 10.0f, 2},
    };
    for (const Case& c : cases) {
        FighterRig rig;
        User_Stats& s = FighterRig::stats(rig.a);
        // Damage is read from the hit component rather than from the record, so it has to be set
        // there before the frame that chooses the rate.
        FighterRig::hit(rig.a).Damage = c.damage;
        s.Punch = c.punch;
        s.Kick = c.kick;
        s.Dodge = c.dodge;
        rig.frame();
        EXPECT_EQ(fieldOf(s, "actionID"), c.action) << c.name;
        EXPECT_FLOAT_EQ(fieldOf(s, "staminaReductionValue").get<float>(), c.rate) << c.name;
        // Nothing pressed: the rate of the last action stays.
        s.Punch = s.Kick = s.Dodge = false;
        rig.frame();
        EXPECT_FLOAT_EQ(fieldOf(s, "staminaReductionValue").get<float>(), c.rate) << c.name << ", next frame";
    }
}

TEST(UserStatsPlayback, SpeedFollowsStaminaAndRestedFightersHeal) {
    struct Case {
        float stamina, health;
        float speed, healthAfter;
    };
    // Speed steps up at stamina 10, 20, 40 and 60, each limit belonging to the faster side.
    // Healing needs stamina of at least 60 and health above 10 and below 70; both health limits
    // are exclusive. The limit is tested before the amount is added, so 69.99 ends at 70.01
    // instead of being cut to 70.
    const Case cases[] = {
        {9.99f, 50.0f, 0.65f, 50.0f},   {10.0f, 50.0f, 0.7f, 50.0f},  {19.99f, 50.0f, 0.7f, 50.0f},
        {20.0f, 50.0f, 0.9f, 50.0f},    {39.99f, 50.0f, 0.9f, 50.0f}, {40.0f, 50.0f, 1.0f, 50.0f},
        {59.99f, 50.0f, 1.0f, 50.0f},   {60.0f, 50.0f, 1.2f, 50.02f}, {100.0f, 10.0f, 1.2f, 10.0f},
        {100.0f, 10.01f, 1.2f, 10.03f}, {100.0f, 70.0f, 1.2f, 70.0f}, {60.0f, 69.99f, 1.2f, 70.01f},
    };
    for (const Case& c : cases) {
        FighterRig rig;
        User_Stats& s = FighterRig::stats(rig.a);
        s.Stamina = c.stamina;
        s.Health = c.health;
        rig.frame(1.0f / 60.0f);  // the healing rate is 0.02 per 1/60 s
        EXPECT_FLOAT_EQ(FighterRig::anim(rig.a).speed(), c.speed) << "stamina " << c.stamina;
        EXPECT_NEAR(s.Health, c.healthAfter, 1e-4f) << "stamina " << c.stamina << " health " << c.health;
    }
}

TEST(UserStatsPlayback, HealingStopsAtSeventyAndForFightersThatAreDown) {
    FighterRig rig;
    User_Stats& s = FighterRig::stats(rig.a);
    s.Health = 69.99f;
    // The first frame goes from 69.99 to 70.01; the other two must add nothing.
    rig.frames(3, 1.0f / 60.0f);
    EXPECT_NEAR(s.Health, 70.01f, 1e-4f);

    // Alive is normally kept from health by the hit reaction; here it is not.
    FighterRig::hit(rig.a).setEnabled(false);
    // Health 50 with the stamina left as it was would heal if the fighter were alive, so an
    // unchanged value shows that Alive is what stops it.
    s.Health = 50.0f;
    s.Alive = false;
    rig.frames(3);
    EXPECT_FLOAT_EQ(s.Health, 50.0f);
}

TEST(UserStatsPlayback, HealingPerSecondIsTheSameAtEveryFrameRate) {
    // One second of game time heals 1.2 (0.02 per 1/60 s) whatever the frame rate.
    for (int fps : {30, 60, 120, 144}) {
        FighterRig rig;
        User_Stats& s = FighterRig::stats(rig.a);
        s.Health = 40.0f;
        s.Stamina = 100.0f;
        // Running fps frames of 1/fps seconds gives one second each time: at 30 fps a frame adds
        // 0.04, at 120 fps 0.01, and both sum to 1.2.
        rig.frames(fps, 1.0f / float(fps));
        EXPECT_NEAR(s.Health, 41.2f, 0.01f) << fps << " fps";
    }
}

// ---------------------------------------------------------------- keyboard

class KeyboardFighter : public ::testing::Test {
protected:
    // Also called directly by a table test to start each row afresh; assigning the new rig
    // destroys the previous one.
    void SetUp() override {
        rig = std::make_unique<FighterRig>(RigOptions{2.0f});
        // Makes this fighter read the input; without it the axes and buttons below would not reach
        // the record.
        me().SetInput = true;
    }
    User_Stats& me() { return FighterRig::stats(rig->a); }
    Animator& anim() { return FighterRig::anim(rig->a); }
    void press(const char* button) { rig->engine.input().keyDown(button); }
    void release(const char* button) { rig->engine.input().keyUp(button); }
    // Presses during the coming frame, released afterwards.
    void tap(std::initializer_list<const char*> buttons) {
        // The buttons go down before the frame and come up only after it, so the frame sees them
        // pressed. The record still holds that frame's result when the caller checks it.
        for (auto* b : buttons) press(b);
        rig->frame();
        for (auto* b : buttons) release(b);
    }
    std::unique_ptr<FighterRig> rig;
};

TEST_F(KeyboardFighter, AxesFillSpeedAndDir) {
    rig->engine.input().setRawAxis("Vertical", 0.5f);
    rig->engine.input().setRawAxis("Horizontal", -0.25f);
    rig->frame();
    // The vertical axis is negated on its way into Speed, while the horizontal one reaches Dir
    // unchanged.
    EXPECT_FLOAT_EQ(me().Speed, -0.5f);
    EXPECT_FLOAT_EQ(me().Dir, -0.25f);
}

TEST_F(KeyboardFighter, AttacksAndBlockDependOnStaminaAndTheAttackCurve) {
    struct Case {
        const char* name;
        float stamina, attacking;
        bool holdBlock;
        bool block, punch, kick;
    };
    // At stamina 10 nothing is accepted, not even a held block; at 10.5 the block and the kick
    // register but the punch does not. An Attacking value of 1 refuses new attacks, whereas 0.5
    // still lets them through.
    const Case cases[] = {
        {"fresh", 100.0f, 0.0f, false, false, true, true},
        {"stamina 10", 10.0f, 0.0f, true, false, false, false},
        {"blocking at 10.5", 10.5f, 0.0f, true, true, false, true},
        {"attack at its peak", 100.0f, 1.0f, false, false, false, false},
        {"attack under way", 100.0f, 0.5f, false, false, true, true},
    };
    for (const Case& c : cases) {
        SetUp();
        me().Stamina = c.stamina;
        anim().setFloat("Attacking", c.attacking);
        // Held with press rather than tap, so Block is already down when the two attacks arrive in
        // the same frame.
        if (c.holdBlock) press("Block");
        tap({"Punch", "Kick"});
        EXPECT_EQ(me().Block, c.block) << c.name;
        EXPECT_EQ(me().Punch, c.punch) << c.name;
        EXPECT_EQ(me().Kick, c.kick) << c.name;
    }
}

TEST_F(KeyboardFighter, PunchAndKickInOneStepKeepTheSecondStyleDraw) {
    // A seed whose first two draws differ shows which one stands.
    std::uint64_t seed = 1;
    int first = 0, second = 0;
    // If both draws were equal, the test couldn't tell whether the second replaced the first, so
    // seeds are tried until they differ.
    for (;; ++seed) {
        Random r(seed);
        first = r.range(0, 5);
        second = r.range(0, 5);
        if (first != second) break;
    }
    // The engine's generator gets the same seed as the local one, so its next two draws match
    // first and second. This must come right before the tap, since a draw in between would shift
    // the sequence.
    rig->engine.random().seed(seed);
    tap({"Punch", "Kick"});
    EXPECT_TRUE(me().Punch);
    EXPECT_TRUE(me().Kick);
    EXPECT_EQ(fieldOf(me(), "styleID"), second);
    EXPECT_FLOAT_EQ(anim().getFloat("Style"), float(second));
}

TEST_F(KeyboardFighter, DodgeAndBlockOnlyFromLocomotion) {
    // Pressed outside tap and not released, so Block stays down for the rest of the test while
    // Dodge is down for one frame at a time.
    press("Block");
    tap({"Dodge"});
    EXPECT_TRUE(me().Dodge);
    EXPECT_TRUE(me().Block);
    // A press lasts one step; a held button lasts.
    rig->frame();
    EXPECT_FALSE(me().Dodge);
    EXPECT_TRUE(me().Block);

    // Block is still held here, so its turning false comes from leaving Locomotion and not from a
    // release.
    anim().play("Jab");
    tap({"Dodge"});
    EXPECT_FALSE(me().Dodge);
    EXPECT_FALSE(me().Block);
}

TEST(UserStatsDistance, KeyboardFighterKeepsItsDistance) {
    struct Case {
        const char* name;
        float distance, attacking, stamina;
        float moved;  // along +Z, A's facing
    };
    const float step = 0.02f;
    // The kept distance is 0.8. Nearer than that the fighter backs off a full step, attacking or
    // not; exactly at it, it stands still. Farther away it advances only while attacking, by a
    // share of a step that grows at stamina 40 and 80: at 80 it is 0.6 x 0.02 = 0.012.
    const Case cases[] = {
        {"too close", 0.5f, 0.0f, 100.0f, -step},
        {"too close while attacking", 0.5f, 0.5f, 100.0f, -step},
        {"exactly at the distance", 0.8f, 0.0f, 100.0f, 0.0f},
        {"exactly at the distance, attacking", 0.8f, 0.5f, 100.0f, 0.0f},
        {"far, not attacking", 1.5f, 0.0f, 100.0f, 0.0f},
        {"far, attacking, stamina 39.99", 1.5f, 0.5f, 39.99f, 0.2f * step},
        {"far, attacking, stamina 40", 1.5f, 0.5f, 40.0f, 0.4f * step},
        {"far, attacking, stamina 79.99", 1.5f, 0.5f, 79.99f, 0.4f * step},
        {"far, attacking, stamina 80", 1.5f, 0.5f, 80.0f, 0.6f * step},
    };
    for (const Case& c : cases) {
        FighterRig rig(RigOptions{c.distance});
        User_Stats& s = FighterRig::stats(rig.a);
        // Keeping the distance is tied to keyboard control, so without this flag no row would
        // move.
        s.SetInput = true;
        s.Stamina = c.stamina;
        FighterRig::anim(rig.a).setFloat("Attacking", c.attacking);
        rig.frame();
        EXPECT_NEAR(rig.a->transform().position().z, c.moved, 1e-6f) << c.name;
        EXPECT_NEAR(rig.a->transform().position().x, 0.0f, 1e-6f) << c.name;
    }
}

TEST(UserStatsDistance, FighterNotOnTheKeyboardNeverWalks) {
    FighterRig rig(RigOptions{0.5f});
    // The same distance and Attacking value that push a keyboard fighter back; with SetInput left
    // alone, five frames must not move this one.
    FighterRig::anim(rig.a).setFloat("Attacking", 0.5f);
    rig.frames(5);
    EXPECT_FLOAT_EQ(rig.a->transform().position().z, 0.0f);
}

TEST(UserStatsTurning, TurnsTowardTheTargetOnTheGroundPlaneInEveryState) {
    FighterRig rig(RigOptions{2.0f});
    // B faces away from A; A stands higher, which must not tilt B.
    rig.b->transform().setRotation(glm::quat(1, 0, 0, 0));
    // The height is set before the frame so that the direction to A has a vertical part, which the
    // turn has to ignore.
    rig.a->transform().setPosition({0.0f, 1.0f, 0.0f});
    FighterRig::anim(rig.b).play("Fall");
    rig.frame();
    // One step turns 1.5 x 0.02 of the remaining half turn.
    EXPECT_NEAR(std::fabs(yawDegrees(rig.b)), 180.0f * 0.03f, 0.05f);
    // A zero vertical component shows that B turned about the upright axis only, although A is 1 m
    // higher.
    EXPECT_NEAR(rig.b->transform().forward().y, 0.0f, 1e-6f);
}

TEST(UserStatsTurning, KeyboardFighterBackingAwayTurnsTwicePerStep) {
    struct Case {
        float dir;
        float turned;  // degrees of the quarter turn toward B
    };
    // One turn leaves 0.97 of the angle, so two in the same step leave 0.97 x 0.97 = 0.9409. Of 90
    // degrees that is about 5.32 turned, against 2.7 for a single turn.
    for (const Case& c : {Case{0.0f, 90.0f * 0.03f}, Case{-1.0f, 90.0f * (1.0f - 0.97f * 0.97f)}}) {
        FighterRig rig(RigOptions{2.0f});
        User_Stats& s = FighterRig::stats(rig.a);
        s.SetInput = true;
        // A starts at a yaw of 90 degrees with B straight along +Z, at yaw 0, so what has been
        // turned is 90 minus the current yaw.
        rig.a->transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        rig.engine.input().setRawAxis("Horizontal", c.dir);
        rig.frame();
        EXPECT_NEAR(90.0f - yawDegrees(rig.a), c.turned, 0.02f) << "dir " << c.dir;
    }
}

// ----------------------------------------------------------------- stamina

class StaminaEconomy : public ::testing::Test {
protected:
    // A fighter whose last action was a dodge (10 per second) or a kick (35).
    void start(bool kick, float stamina, float health) {
        rig = std::make_unique<FighterRig>();
        User_Stats& s = me();
        s.SetStamina = true;
        (kick ? s.Kick : s.Dodge) = true;
        s.Stamina = 200.0f;  // above health: nothing moves while the rate is chosen
        rig->frame();
        // Clearing the buttons keeps the chosen rate, since a frame with no action leaves it
        // alone. Stamina and health are set only now, so the preparing frame can't alter the
        // values the test starts from.
        s.Kick = s.Dodge = false;
        s.Stamina = stamina;
        s.Health = health;
    }
    User_Stats& me() { return FighterRig::stats(rig->a); }
    std::unique_ptr<FighterRig> rig;
};

TEST_F(StaminaEconomy, RecoversAtTheRateOfTheLastActionUpToHealth) {
    start(false, 50.0f, 100.0f);
    // Ten steps of 0.02 s make 0.2 s: rate 10 adds 2, and rate 35 in the next block adds 7.
    rig->frames(10);
    EXPECT_NEAR(me().Stamina, 52.0f, 1e-4f);

    start(true, 50.0f, 100.0f);
    rig->frames(10);
    EXPECT_NEAR(me().Stamina, 57.0f, 1e-4f);

    // Health 40: recovers until the first step above 40, then stays.
    start(false, 39.9f, 40.0f);
    // One step adds 0.2 and takes 39.9 to 40.1; the nine after it must change nothing, as stamina
    // is then above health.
    rig->frames(10);
    EXPECT_NEAR(me().Stamina, 40.1f, 1e-4f);

    // Level with health: one more step.
    start(false, 40.0f, 40.0f);
    rig->frames(10);
    EXPECT_NEAR(me().Stamina, 40.2f, 1e-4f);
}

TEST_F(StaminaEconomy, MediumPunchesRecoverAtTwentyPerSecond) {
    start(false, 50.0f, 100.0f);
    FighterRig::hit(rig->a).Damage = 2.5f;
    me().Punch = true;
    rig->frame();  // chooses the rate; this frame's step still ran at 10
    me().Punch = false;
    // Read after the frame that switched the rate, so the difference below covers only steps at
    // 20: five of 0.4 each, 2 in total.
    const float before = me().Stamina;
    rig->frames(5);
    EXPECT_NEAR(me().Stamina - before, 5 * 20.0f * 0.02f, 1e-4f);
}

TEST_F(StaminaEconomy, DrainsWhileAttackingDownToOneStepBelowZero) {
    struct Case {
        float stamina, after;
    };
    // A step drains 10 x 0.02 = 0.2. Zero still allows one more, ending at -0.2, but a value
    // already below zero stays put: it neither drains further nor recovers during the attack.
    for (const Case& c : {Case{50.0f, 49.8f}, Case{0.0f, -0.2f}, Case{-0.1f, -0.1f}}) {
        start(false, c.stamina, 100.0f);
        FighterRig::anim(rig->a).setFloat("Attacking", 0.5f);
        rig->frame();
        EXPECT_NEAR(me().Stamina, c.after, 1e-5f) << "from " << c.stamina;
    }
}

TEST_F(StaminaEconomy, RunsInGameTimeAndOnlyWhenSwitchedOn) {
    start(false, 50.0f, 100.0f);
    rig->engine.time().timeScale = 0.5f;
    rig->frames(10);  // 0.1 s of game time: five physics steps
    // Half speed halves the gain: 10 per second over 0.1 s adds 1, where the same ten frames at
    // full speed add 2.
    EXPECT_NEAR(me().Stamina, 51.0f, 1e-4f);

    start(false, 50.0f, 100.0f);
    // Switched off only after start, which turns it on. The state is otherwise one that recovers,
    // so staying at exactly 50 is due to the flag.
    me().SetStamina = false;
    rig->frames(10);
    EXPECT_FLOAT_EQ(me().Stamina, 50.0f);
}

}  // namespace
}  // namespace rh::test
