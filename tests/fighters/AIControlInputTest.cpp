// The computer opponent: distance bands, walking in, caution from the
// balance ratio, answers to the opponent's attacks, the choice of blow and
// block, the pause after an attack and its pending calls.
#include <gtest/gtest.h>

#include <cmath>

#include "FighterRig.h"

namespace rh::test {
namespace {

// B is played by the computer; A is its opponent. B's own record is
// switched off after the first frame so that only the computer writes its
// inputs and turns it.
class Computer : public ::testing::Test {
protected:
    // 2.2 lies between DistanceToMoveBack (2.0) and DistanceToKeep (2.5), the band in which the
    // computer stands and fights. Tests that need another band call place again.
    void SetUp() override { place(2.2f); }
    // Builds a whole new rig and destroys the old one, so every value set on the fighters before
    // is lost and references taken earlier are dead. Set up health, inputs and animator after this
    // call.
    void place(float distance) {
        rig = std::make_unique<FighterRig>(RigOptions{distance, true});
        FighterRig::stats(rig->b).setEnabled(false);
        // This is the stored ratio of stamina to health, not stamina points; those are in
        // me().Stamina. Each decision reads the ratio stored by the frame before.
        ai().Stamina = 1.0f;  // balanced as of the frame before
    }
    AIControlInput& ai() { return rig->ai(); }
    User_Stats& me() { return FighterRig::stats(rig->b); }
    User_Stats& them() { return FighterRig::stats(rig->a); }
    Animator& myAnim() { return FighterRig::anim(rig->b); }
    Animator& theirAnim() { return FighterRig::anim(rig->a); }
    // Mostly used to fill the inputs with values the computer would not choose, so that a test can
    // tell a written value from one left alone.
    void setInputs(float speed, float dir, bool flags) {
        me().Speed = speed;
        me().Dir = dir;
        me().Punch = me().Kick = me().Block = me().Dodge = flags;
    }
    std::unique_ptr<FighterRig> rig;
};

TEST_F(Computer, DistanceBands) {
    struct Case {
        const char* name;
        float distance;
        float speed, dir;
        bool punch, dodge;
    };
    // Opponent idle: at fighting distance the computer throws a punch.
    const Case cases[] = {
        {"far", 2.51f, 0.0f, 1.0f, false, false},
        {"exactly DistanceToKeep", 2.5f, 0.0f, 0.0f, true, false},
        {"exactly DistanceToMoveBack", 2.0f, 0.0f, 0.0f, true, false},
        {"just too close", 1.99f, 0.0f, -1.0f, false, true},
        {"exactly DistanceToDodge", 0.5f, 0.0f, -1.0f, false, true},
        {"closer than DistanceToDodge", 0.49f, 0.0f, -1.0f, false, false},
    };
    // The limits at 2.5, 2.0 and 0.5 belong to the nearer, fighting and dodging side in turn: 2.5
    // and 2.0 still fight, and 0.5 still dodges while 0.49 only backs away.
    for (const Case& c : cases) {
        place(c.distance);
        // Every input starts different from an expected zero or false, so those results have to be
        // written by the frame.
        setInputs(0.5f, 0.5f, true);
        rig->frame();
        EXPECT_FLOAT_EQ(me().Speed, c.speed) << c.name;
        EXPECT_FLOAT_EQ(me().Dir, c.dir) << c.name;
        EXPECT_EQ(me().Punch, c.punch) << c.name;
        EXPECT_EQ(me().Dodge, c.dodge) << c.name;
        EXPECT_FALSE(me().Kick) << c.name;
        EXPECT_FALSE(me().Block) << c.name;
    }
}

TEST_F(Computer, WalksInUnlessHealthIsFarBelowStamina) {
    struct Case {
        float health, stamina;
        bool walksIn;
    };
    // This compares health with stamina, the other way round from the stored balance. 20 against
    // 100 keeps it from walking in and 31 against 100 does not. Stamina 0 is no special case and
    // lets it walk.
    for (const Case& c : {Case{20.0f, 100.0f, false}, Case{31.0f, 100.0f, true}, Case{50.0f, 0.0f, true}}) {
        place(4.0f);
        me().Health = c.health;
        me().Stamina = c.stamina;
        // When it does not walk in, speed and direction keep these odd values, but the four action
        // flags are cleared in both cases.
        setInputs(0.7f, -0.3f, true);
        rig->frame();
        EXPECT_FLOAT_EQ(me().Speed, c.walksIn ? 0.0f : 0.7f) << c.health << "/" << c.stamina;
        EXPECT_FLOAT_EQ(me().Dir, c.walksIn ? 1.0f : -0.3f) << c.health << "/" << c.stamina;
        EXPECT_FALSE(me().Punch || me().Kick || me().Block || me().Dodge) << c.health << "/" << c.stamina;
    }
}

TEST_F(Computer, BacksOffOnceTheBalanceFromTheFrameBeforeIsAtMostPointThree) {
    // 30 / 100 gives 0.3, which is stored only after the first frame has decided with the 1.0 from
    // place. The limit itself already counts as off balance.
    me().Health = 100.0f;
    me().Stamina = 30.0f;  // ratio exactly 0.3
    setInputs(0.4f, 0.0f, false);
    rig->frame();
    EXPECT_TRUE(me().Punch) << "still balanced as of the frame before";
    EXPECT_FLOAT_EQ(ai().Stamina, 0.3f);

    // Nothing is set between the two frames, so the change of mind comes from the stored ratio.
    rig->frame();
    EXPECT_FLOAT_EQ(me().Dir, -1.0f);
    EXPECT_FLOAT_EQ(me().Speed, 0.0f) << "keeps the speed written while attacking";
    EXPECT_TRUE(me().Dodge);
    EXPECT_FALSE(me().Punch || me().Kick || me().Block);
}

TEST_F(Computer, AnswersTheOpponentsBlows) {
    struct Case {
        bool punch, kick;
        float speed, dir;
        bool dodge;
    };
    // A punch is answered through Speed, a kick through Dir and a dodge. When both come at once,
    // the answer to the kick wins.
    for (const Case& c : {Case{true, false, -1.0f, 0.0f, false}, Case{false, true, 0.0f, -1.0f, true},
                          Case{true, true, 0.0f, -1.0f, true}}) {
        place(2.2f);
        setInputs(0.5f, 0.5f, false);
        me().Punch = true;
        me().Block = true;
        // Starts as the opposite of the expected value, so the dodge has to be set in one case and
        // cleared in the other.
        me().Dodge = !c.dodge;
        them().Punch = c.punch;
        them().Kick = c.kick;
        rig->frame();
        EXPECT_FLOAT_EQ(me().Speed, c.speed) << c.punch << c.kick;
        EXPECT_FLOAT_EQ(me().Dir, c.dir) << c.punch << c.kick;
        EXPECT_EQ(me().Dodge, c.dodge) << c.punch << c.kick;
        // Its own blows and block stay as they were.
        EXPECT_TRUE(me().Punch && me().Block && !me().Kick) << c.punch << c.kick;
    }
}

TEST_F(Computer, HealthFifteenOnlyKicks) {
    // Equal health and stamina give a balance of 1, so only the low health can be the cause of the
    // kick.
    me().Health = 15.0f;
    me().Stamina = 15.0f;
    me().Block = true;
    rig->frame();
    EXPECT_TRUE(me().Kick);
    EXPECT_FALSE(me().Punch);
    EXPECT_TRUE(ai().punched);
    EXPECT_TRUE(me().Block) << "the low-health branch leaves the block alone";
    // The flag punched is still set, so this frame clears the blow. Without that pause the kick
    // would stay pressed.
    rig->frame();
    EXPECT_FALSE(me().Kick || me().Punch);
    EXPECT_TRUE(me().Block);
}

TEST_F(Computer, BlockingOrDodgingOpponentGetsKickedOnceOrResets) {
    them().Block = true;
    rig->frame();
    EXPECT_TRUE(me().Kick);
    EXPECT_FALSE(me().Punch || me().Block);
    EXPECT_TRUE(ai().punched);
    rig->frame();
    EXPECT_FALSE(me().Kick || me().Punch || me().Block) << "pausing after the kick";

    // A new rig, because the first half has left punched set, and the pause would hide what the
    // second half checks.
    place(2.2f);
    them().Dodge = true;
    // An opponent that dodges while its attack plays gives no opening: the computer drops its
    // inputs and asks for "Reset" instead of kicking.
    theirAnim().setFloat("Attacking", 0.5f);
    me().Kick = me().Punch = me().Block = true;
    rig->frame();
    EXPECT_FALSE(me().Kick || me().Punch || me().Block);
    EXPECT_TRUE(myAnim().getBool("Reset"));
    EXPECT_FALSE(ai().punched);
}

TEST_F(Computer, IdleOpponentDrawsTheBlockDieOncePerAttack) {
    rig->frame();
    EXPECT_TRUE(me().Punch);
    EXPECT_TRUE(ai().blockDecided);
    EXPECT_GE(ai().blockDecision, 0);
    EXPECT_LE(ai().blockDecision, 4);
    // Speed and direction both come from the one stored DirDecision, so they are equal while it
    // fights an idle opponent.
    EXPECT_FLOAT_EQ(me().Speed, float(ai().DirDecision));
    EXPECT_FLOAT_EQ(me().Dir, float(ai().DirDecision));

    // 7 is outside the range 0 to 4 of a real draw, so a new draw could not leave it unchanged by
    // chance.
    ai().blockDecision = 7;  // a draw that is not spent is not replaced
    rig->frame();
    EXPECT_EQ(ai().blockDecision, 7);

    // The opponent's attack spends the draw, and clearing blockDecided is what allows the next
    // one.
    theirAnim().setFloat("Attacking", 0.5f);
    rig->frame();
    EXPECT_FALSE(ai().blockDecided);
}

TEST_F(Computer, BlockChoiceAgainstAnAttack) {
    struct Case {
        const char* name;
        int die;
        float balance;
        bool ownAttack;
        bool inLocomotion;
        bool block;
    };
    // The die needed rises as balance falls. Balanced, 2 blocks and 1 does not; at 0.3, 3 blocks
    // and 2 does not; at 0.1 even 4, the highest draw, is not enough. The last two rows use a die
    // that would otherwise block, so only the extra condition can stop it.
    const Case cases[] = {
        {"die 2, balanced", 2, 1.0f, false, true, true},
        {"die 1, balanced", 1, 1.0f, false, true, false},
        {"die 2 at balance 0.3", 2, 0.3f, false, true, false},
        {"die 3 at balance 0.3", 3, 0.3f, false, true, true},
        {"die 4 at balance 0.1", 4, 0.1f, false, true, false},
        {"die 4 while attacking itself", 4, 1.0f, true, true, false},
        {"die 4 outside Locomotion", 4, 1.0f, false, false, false},
    };
    for (const Case& c : cases) {
        place(2.2f);
        theirAnim().setFloat("Attacking", 0.5f);
        if (c.ownAttack) myAnim().setFloat("Attacking", 0.5f);
        if (!c.inLocomotion) myAnim().play("HitBody");
        ai().blockDecision = c.die;
        // Marks the die as already drawn, so the preset value is the one that gets used.
        ai().blockDecided = true;
        ai().Stamina = c.balance;
        me().Punch = me().Kick = true;
        // Called directly instead of through a frame, so the balance and die set above reach the
        // choice unchanged.
        ai().Attack();
        EXPECT_EQ(me().Block, c.block) << c.name;
        EXPECT_FALSE(me().Punch || me().Kick) << c.name;
        // The draw is spent even when no block comes of it, so each attack gets its own chance.
        EXPECT_FALSE(ai().blockDecided) << c.name;
    }
}

TEST_F(Computer, PauseAfterABlowEndsWithTheFirstDueCallAndTheRestAreCancelled) {
    rig->frame();
    ASSERT_TRUE(ai().punched);
    EXPECT_FALSE(ai().isInvoking("RegainAttack")) << "the pause is scheduled from the next frame on";
    // Taken on the frame of the blow, one frame before the first RegainAttack call can be
    // scheduled.
    const double thrown = rig->engine.time().gameTime;

    int frames = 0;
    while (ai().punched && frames < 200) {
        rig->frame();
        ++frames;
        if (ai().punched) {
            EXPECT_FALSE(me().Punch);
        }
    }
    ASSERT_FALSE(ai().punched);
    const double pause = rig->engine.time().gameTime - thrown;
    // The shortest delay of 0.3 s plus the one frame of 0.02 s before it is scheduled.
    EXPECT_GE(pause, 0.3 + 0.02 - 1e-6);
    // The longest delay of 0.55 s plus two frames, one for the scheduling and one for landing
    // between frames.
    EXPECT_LE(pause, 0.55 + 0.04 + 1e-6);  // due between two frames: run on the later one
    // The end of the pause also chooses how the computer moves during its next attack: backwards
    // or not at all.
    EXPECT_TRUE(ai().DirDecision == -1 || ai().DirDecision == 0);
    EXPECT_TRUE(ai().isInvoking("RegainAttack")) << "later calls are still pending";

    // This frame cancels the leftover calls and throws the next blow. A leftover call would
    // otherwise end the new pause too early.
    rig->frame();
    EXPECT_FALSE(ai().isInvoking("RegainAttack"));
    EXPECT_TRUE(ai().punched) << "a fresh blow right after the pause";
}

// Pressure on a guard: one draw a kick; with it the next blow follows as
// soon as that kick is over, without it the pause runs as after any blow.
TEST_F(Computer, PressureOnAGuardSkipsThePauseOnceTheKickIsOver) {
    // The two ends of the range fix the outcome of the draw, so neither round depends on chance.
    for (float pressure : {0.0f, 1.0f}) {
        place(2.2f);
        ai().GuardPressure = pressure;
        them().Block = true;
        rig->frame();
        ASSERT_TRUE(me().Kick) << pressure;
        ASSERT_TRUE(ai().punched) << pressure;
        // "Attacking" is driven by hand through 0, 1 and 0. The first 0 is the gap between
        // pressing the kick and its animation, which must not be taken for the end of the kick.
        myAnim().setFloat("Attacking", 0.0f);
        rig->frame();
        EXPECT_TRUE(ai().punched) << pressure << ": not before the kick has started";
        myAnim().setFloat("Attacking", 1.0f);
        rig->frame();
        EXPECT_TRUE(ai().punched) << pressure << ": nor while it plays";
        myAnim().setFloat("Attacking", 0.0f);
        rig->frame();
        // Only three frames, or 0.06 s, have passed since the kick, far less than the shortest
        // pause. A kick here can therefore only come from the pressure.
        EXPECT_EQ(me().Kick, pressure > 0.0f) << pressure << ": the next kick at once, or the pause";
    }
}

// Off balance, the computer backs away and dodges an opponent that may
// attack; before one that only waits behind its guard, or cannot attack,
// it stands its ground without a dodge and gets its breath back.
TEST_F(Computer, OffBalanceItStandsBeforeAWaitingGuardAndBacksAwayOtherwise) {
    struct Case {
        const char* name;
        bool block;
        float theirStamina;
        bool theyKick;
        bool stands;
    };
    // A stamina of exactly 10 counts as unable to attack and 10.5 does not. A kick from behind the
    // guard outweighs the guard.
    const Case cases[] = {
        {"raised guard", true, 100.0f, false, true},         {"empty tank", false, 10.0f, false, true},
        {"tank just above ten", false, 10.5f, false, false}, {"guard that kicks", true, 100.0f, true, false},
        {"open opponent", false, 100.0f, false, false},
    };
    for (const Case& c : cases) {
        place(2.2f);
        me().Health = 100.0f;
        me().Stamina = 30.0f;  // ratio exactly 0.3
        // Set directly so that the first frame already acts off balance. The health and stamina
        // above give the same ratio when it is refreshed.
        ai().Stamina = 0.3f;
        them().Block = c.block;
        them().Stamina = c.theirStamina;
        them().Kick = c.theyKick;
        // Dir starts at 1 and the dodge is on, so both standing and backing away have to write
        // Dir, and standing also has to clear the dodge.
        setInputs(0.4f, 1.0f, true);
        rig->frame();
        EXPECT_FLOAT_EQ(me().Dir, c.stands ? 0.0f : -1.0f) << c.name;
        EXPECT_EQ(me().Dodge, !c.stands) << c.name;
        EXPECT_FALSE(me().Punch || me().Kick || me().Block) << c.name;
    }
}

TEST_F(Computer, BusyFighterDecidesNothingButStillRefreshesItsBalance) {
    // glm takes w first, so this is no rotation at all. B then looks along +Z, away from A, and
    // any turn towards A would show.
    rig->b->transform().setRotation(glm::quat(1, 0, 0, 0));
    const glm::quat before = rig->b->transform().rotation();
    myAnim().setFloat("Busy", 0.2f);
    // Gives a ratio of 0.5, unlike the 1.0 stored by place, so the refresh can be seen while the
    // inputs stay untouched.
    me().Stamina = 50.0f;
    setInputs(0.25f, 0.75f, true);
    rig->frame();
    EXPECT_FLOAT_EQ(me().Speed, 0.25f);
    EXPECT_FLOAT_EQ(me().Dir, 0.75f);
    EXPECT_TRUE(me().Punch && me().Kick && me().Block && me().Dodge);
    EXPECT_EQ(rig->b->transform().rotation(), before);
    EXPECT_FLOAT_EQ(ai().Stamina, 0.5f);
}

TEST_F(Computer, KnockedOutFighterDoesNothingAtAll) {
    me().Health = 0.0f;
    // A value no refresh would give here, so finding it again shows that even the balance is
    // skipped, unlike for a busy fighter.
    ai().Stamina = 0.77f;
    setInputs(0.25f, 0.75f, true);
    rig->frame();
    EXPECT_FLOAT_EQ(ai().Stamina, 0.77f);
    EXPECT_FLOAT_EQ(me().Dir, 0.75f);
    EXPECT_EQ(ai().Target, rig->a);
}

TEST_F(Computer, TurnsAboutTheVerticalOnlyByFiveTimesTheFrameStep) {
    // B faces away from A, which stands on a step.
    rig->b->transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // The raised target gives the direction to A a vertical part, which would tilt B if it were
    // not left out.
    rig->a->transform().setPosition({0.0f, 0.5f, 0.0f});
    rig->frame();
    const glm::vec3 f = rig->b->transform().forward();
    EXPECT_NEAR(f.y, 0.0f, 1e-6f);
    // Facing -Z is the goal (yaw 180); a tenth of the way from yaw 90.
    const float yaw = glm::degrees(std::atan2(f.x, f.z));
    // Five times the 0.02 s step is 0.1, and a tenth of the 90 degrees left is 9, so the yaw
    // should be near 99. The limits rule out both no turn and a snap to the goal.
    EXPECT_GT(yaw, 95.0f);
    EXPECT_LT(yaw, 101.0f);
}

}  // namespace
}  // namespace rh::test
