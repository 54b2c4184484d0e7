// Blows from the attacker's side: damage from the balance ratio, reach,
// floor states, blocks, the flinch, health back, sounds, camera shake and
// score; the knockout with its slow motion; the ragdoll tuning.
#include <gtest/gtest.h>

#include <limits>

#include "FighterRig.h"
#include "fighters/BalanceRatio.h"
#include "platform/core/Log.h"

namespace rh::test {
namespace {

// Each test starts with a fresh rig, and `reset` can swap in another one in the middle of a test.
// References taken from the accessors die with the old rig, so fetch them again after a `reset`.
class Blow : public ::testing::Test {
public:  // the case table's arrange steps reach these
    void SetUp() override { reset(RigOptions{}); }
    // Gives the attacker a blow of 4, so tests may call `HitReact` without `SetDamage` first. 4
    // counts as a light blow, which plays one sound and takes an opponent from 100 to 96.
    void reset(RigOptions o) {
        rig = std::make_unique<FighterRig>(o);
        attacker().Damage = 4.0f;
    }
    HitReaction& attacker() { return FighterRig::hit(rig->a); }
    User_Stats& a() { return FighterRig::stats(rig->a); }
    User_Stats& b() { return FighterRig::stats(rig->b); }
    Animator& bAnim() { return FighterRig::anim(rig->b); }
    // Nothing at all happened to either side.
    void expectNothing(const std::string& why) {
        EXPECT_FLOAT_EQ(b().Health, 100.0f) << why;
        // The caller must set the attacker's health to 50 beforehand. At 50 a landed blow would
        // give 1 back, so an unwanted blow shows as 51; at 100 it would go unnoticed.
        EXPECT_FLOAT_EQ(a().Health, 50.0f) << why;
        EXPECT_EQ(rig->totalPlayed(), 0) << why;
        EXPECT_EQ(rig->manager().LocalScore, 0) << why;
        EXPECT_FLOAT_EQ(rig->rig().ShakeTimer, 0.0f) << why;
        EXPECT_FALSE(bAnim().getBool("Hit")) << why;
    }
    std::unique_ptr<FighterRig> rig;
};

// The factor is the smaller of health and stamina over the larger. 40 and 80 give 0.5, so a blow
// of 10 becomes 5. Both at 0 count as balanced and keep the full 10, while stamina 0 against
// health 100 leaves nothing.
TEST_F(Blow, DamageIsScaledByTheAttackersBalance) {
    struct Case {
        float health, stamina, hitDamage, damage;
    };
    const Case cases[] = {
        {100.0f, 100.0f, 10.0f, 10.0f}, {100.0f, 50.0f, 10.0f, 5.0f}, {40.0f, 80.0f, 10.0f, 5.0f},
        {0.0f, 0.0f, 10.0f, 10.0f},     {100.0f, 0.0f, 10.0f, 0.0f},
    };
    for (const Case& c : cases) {
        a().Health = c.health;
        a().Stamina = c.stamina;
        // Through the name, as the attack animations call it.
        ASSERT_EQ(rig->a->sendMessage("SetDamage", MethodArg(c.hitDamage)), 1);
        EXPECT_FLOAT_EQ(attacker().Damage, c.damage) << c.health << "/" << c.stamina;
    }
}

// A blow of 6 traced through its effects: the opponent drops from 100 to 94, the attacker rises
// from 50 to 51, and the score grows by 6 * 100 = 600. Being above 5 it is a hard blow, hence the
// stronger shake and the extra boom.
TEST_F(Blow, LandedBlowHurtsFlinchesHealsScoresAndShakes) {
    a().Health = 50.0f;
    attacker().Damage = 6.0f;
    rig->a->sendMessage("HitReact", MethodArg(3));
    EXPECT_FLOAT_EQ(b().Health, 94.0f);
    EXPECT_FLOAT_EQ(a().Health, 51.0f);
    EXPECT_FLOAT_EQ(bAnim().getFloat("HitID"), 3.0f);
    EXPECT_TRUE(bAnim().getBool("Hit"));
    EXPECT_EQ(rig->manager().LocalScore, 600);
    EXPECT_FLOAT_EQ(rig->rig().ShakeAmount, 0.06f);
    EXPECT_FLOAT_EQ(rig->rig().ShakeTimer, 0.35f);
    EXPECT_EQ(rig->played("hardhit_boom"), 1);
    // One of three punch sounds is played. Adding the counts keeps the test independent of which
    // one is picked.
    EXPECT_EQ(rig->played("punch1") + rig->played("punch2") + rig->played("punch3"), 1);
    EXPECT_EQ(rig->totalPlayed(), 2);
    for (const auto& s : rig->audio->oneShots()) {
        // The sounds are placed at the attacker, not at the fighter who is struck.
        EXPECT_EQ(s.position, rig->a->transform().position());
        EXPECT_FLOAT_EQ(s.volume, 1.0f);
    }
}

// Each case prepares one reason for a blow to be refused, then the same `HitReact` must leave no
// trace. Reach is strict: at a distance of 1.0, equal to the default `DistanceToReact`, the blow
// misses.
TEST_F(Blow, BlowsThatDoNothing) {
    struct Case {
        const char* name;
        std::function<void(Blow&)> arrange;
    };
    const Case cases[] = {
        {"attacker blocking", [](Blow& t) { t.a().Block = true; }},
        {"no target", [](Blow& t) { t.a().Target = nullptr; }},
        {"exactly at reach", [](Blow& t) { t.reset(RigOptions{1.0f}); }},
        {"out of reach", [](Blow& t) { t.reset(RigOptions{1.5f}); }},
        {"opponent falling",
         [](Blow& t) {
             // Playing the state is followed by a frame so that the components get to see it
             // before the blow comes.
             t.bAnim().play("Fall");
             t.rig->frame();
         }},
        {"opponent getting up from its back",
         [](Blow& t) {
             t.bAnim().play("GetUpSupine");
             t.rig->frame();
         }},
        {"opponent getting up from its front",
         [](Blow& t) {
             t.bAnim().play("GetUpProne");
             t.rig->frame();
         }},
        {"opponent down",
         [](Blow& t) {
             t.b().Health = 0.0f;
             t.rig->frame();
             t.b().Health = 100.0f;  // Alive stays false until the next frame
         }},
        {"void blow", [](Blow& t) { t.attacker().SetDamage(std::numeric_limits<float>::quiet_NaN()); }},
    };
    for (const Case& c : cases) {
        reset(RigOptions{});
        c.arrange(*this);
        // Set after `arrange`, because some cases build a new rig there and would lose the value.
        a().Health = 50.0f;
        // The frames run by some cases may have played sounds, which would spoil the count of
        // zero.
        rig->audio->clearOneShots();
        attacker().HitReact(1);
        expectNothing(c.name);
    }
}

// `AllowHit` sits on the attacker but follows the opponent's animation state, and it is brought up
// to date during a frame. It must open again once the opponent has left the floor states, or no
// later blow would count.
TEST_F(Blow, OpponentBackOnItsFeetCanBeHitAgain) {
    bAnim().play("Fall");
    rig->frame();
    EXPECT_FALSE(attacker().AllowHit);
    bAnim().play("Locomotion");
    rig->frame();
    EXPECT_TRUE(attacker().AllowHit);
    attacker().HitReact(0);
    EXPECT_FLOAT_EQ(b().Health, 96.0f);
}

// A block stops the damage, the health given back, the score, the shake and the flinch. What
// remains is one of two block sounds at full volume.
TEST_F(Blow, BlockedBlowOnlySoundsTheBlock) {
    b().Block = true;
    a().Health = 50.0f;
    attacker().HitReact(1);
    EXPECT_FLOAT_EQ(b().Health, 100.0f);
    EXPECT_FLOAT_EQ(a().Health, 50.0f);
    EXPECT_EQ(rig->manager().LocalScore, 0);
    EXPECT_FLOAT_EQ(rig->rig().ShakeTimer, 0.0f);
    EXPECT_FALSE(bAnim().getBool("Hit"));
    ASSERT_EQ(rig->totalPlayed(), 1);
    EXPECT_EQ(rig->played("block1") + rig->played("block2"), 1);
    EXPECT_FLOAT_EQ(rig->audio->oneShots()[0].volume, 1.0f);
}

TEST_F(Blow, OpponentInTheMiddleOfAnAttackTakesDamageWithoutFlinching) {
    // A value between 0 and 1 already counts as being in an attack. The blow still takes its 4,
    // but both `Hit` and `HitID` stay as they were.
    bAnim().setFloat("Attacking", 0.5f);
    attacker().HitReact(2);
    EXPECT_FLOAT_EQ(b().Health, 96.0f);
    EXPECT_FALSE(bAnim().getBool("Hit"));
    EXPECT_FLOAT_EQ(bAnim().getFloat("HitID"), 0.0f);
}

TEST_F(Blow, HardAndLightFeedback) {
    struct Case {
        float damage;
        float shake, duration;
        int sounds;
        float volume;
    };
    // The line between light and hard lies just above 5: exactly 5 is still light, with one sound
    // at 0.7, while 5.01 adds the boom and plays at full volume.
    for (const Case& c : {Case{5.0f, 0.035f, 0.25f, 1, 0.7f}, Case{5.01f, 0.06f, 0.35f, 2, 1.0f}}) {
        reset(RigOptions{});
        attacker().Damage = c.damage;
        attacker().HitReact(0);
        EXPECT_FLOAT_EQ(rig->rig().ShakeAmount, c.shake) << c.damage;
        EXPECT_FLOAT_EQ(rig->rig().ShakeTimer, c.duration) << c.damage;
        EXPECT_EQ(rig->totalPlayed(), c.sounds) << c.damage;
        EXPECT_EQ(rig->played("hardhit_boom"), c.sounds - 1) << c.damage;
        const auto& hit = rig->audio->oneShots().back();
        EXPECT_FLOAT_EQ(hit.volume, c.volume) << c.damage;
    }
}

// Both limits are exclusive, so 10 and 70 gain nothing. The gain is a flat 1 that is not capped at
// the limit: 69.5 becomes 70.5.
TEST_F(Blow, AttackerGetsHealthBackOnlyBetweenTenAndSeventy) {
    struct Case {
        float health, after;
    };
    for (const Case& c : {Case{10.0f, 10.0f}, Case{10.5f, 11.5f}, Case{69.5f, 70.5f}, Case{70.0f, 70.0f}}) {
        reset(RigOptions{});
        a().Health = c.health;
        attacker().HitReact(0);
        EXPECT_FLOAT_EQ(a().Health, c.after) << c.health;
    }
}

// 2.345 * 100 is about 234.5 and the fraction is dropped, giving 234.
TEST_F(Blow, ScoreIsTruncatedAndOnlyTheLocalPlayerScoresInRewardedMatches) {
    attacker().Damage = 2.345f;
    attacker().HitReact(0);
    EXPECT_EQ(rig->manager().LocalScore, 234);

    // The opponent's blows score nothing.
    FighterRig::hit(rig->b).Damage = 3.0f;
    FighterRig::hit(rig->b).HitReact(0);
    EXPECT_EQ(rig->manager().LocalScore, 234);
    EXPECT_FLOAT_EQ(a().Health, 97.0f);

    // With neither reward flag set the score stands still. `OnlineReward` alone is then enough to
    // count again, and the same blow brings 234 + 234 = 468.
    rig->manager().OfflineReward = false;
    attacker().HitReact(0);
    EXPECT_EQ(rig->manager().LocalScore, 234);
    rig->manager().OnlineReward = true;
    attacker().HitReact(0);
    EXPECT_EQ(rig->manager().LocalScore, 468);
}

TEST_F(Blow, NonFiniteDamageIsIgnoredWithAWarning) {
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (float hitDamage : bad) {
        reset(RigOptions{});
        // Created after the reset, so messages from building the rig are not counted, and created
        // anew in each round, so one warning per bad value is expected.
        LogCapture log;
        attacker().SetDamage(hitDamage);
        // The bad value does not leave the earlier 4 in place: `Damage` becomes 0, and the
        // `HitReact` that follows does nothing.
        EXPECT_FLOAT_EQ(attacker().Damage, 0.0f);
        EXPECT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries().at(0).level, LogLevel::Warning);
        attacker().HitReact(0);
        EXPECT_FLOAT_EQ(b().Health, 100.0f);
        EXPECT_EQ(rig->totalPlayed(), 0);
        // A bad number that had reached the health would carry on into later frames, so the
        // fighter is checked again after two of them.
        rig->frames(2);
        EXPECT_TRUE(b().Alive);

        // The next proper blow counts again.
        attacker().SetDamage(4.0f);
        attacker().HitReact(0);
        EXPECT_FLOAT_EQ(b().Health, 96.0f);
    }
}

TEST_F(Blow, OffBalanceRatioThatIsNotANumberVoidsTheBlow) {
    // Knocked out with no stamina: health over stamina is infinite.
    a().Health = -5.0f;
    a().Stamina = 0.0f;
    attacker().SetDamage(4.0f);
    attacker().HitReact(0);
    EXPECT_FLOAT_EQ(b().Health, 100.0f);
}

TEST_F(Blow, OnlineAttackerThatThisDeviceDoesNotOwnDealsNoDamageButShowsTheBlow) {
    // No network view owned here: the blow is the other device's to deal.
    attacker().Online = true;
    a().Health = 50.0f;
    attacker().HitReact(0);
    EXPECT_FLOAT_EQ(b().Health, 100.0f);
    EXPECT_FLOAT_EQ(a().Health, 50.0f);
    // What this device shows and scores still happens.
    EXPECT_TRUE(bAnim().getBool("Hit"));
    EXPECT_EQ(rig->totalPlayed(), 1);
    EXPECT_EQ(rig->manager().LocalScore, 400);

    // The block is also shown on this device: its sound plays even though the blow is not this
    // device's to deal.
    b().Block = true;
    rig->audio->clearOneShots();
    attacker().HitReact(0);
    EXPECT_EQ(rig->played("block1") + rig->played("block2"), 1);
}

// Both methods are called on the struck fighter's own component. Health goes from 3 to -7 without
// stopping at 0, and `Alive` turns false in the next frame.
TEST_F(Blow, TakeDamageHasNoFloorAndTakeStaminaCostsTheGuardStaminaOnly) {
    b().Health = 3.0f;
    ASSERT_EQ(rig->b->sendMessage("TakeDamage", MethodArg(10.0f)), 1);
    EXPECT_FLOAT_EQ(b().Health, -7.0f);
    rig->frame();
    EXPECT_FALSE(b().Alive);
    // Read after the frame, so that stamina changed by the frame does not enter the sum.
    const float stamina = b().Stamina;
    ASSERT_EQ(rig->b->sendMessage("TakeStamina", MethodArg(10.0f)), 1);
    EXPECT_FLOAT_EQ(b().Stamina, stamina - 10.0f * b().BlockStaminaCost);
    EXPECT_FLOAT_EQ(b().Health, -7.0f);
}

// A scene that sets a floor (the training room) keeps health at it, exactly:
// the fighter stays up.
TEST_F(Blow, TakeDamageStopsAtTheFloorASceneSets) {
    HitReaction& struck = FighterRig::hit(rig->b);
    struck.LowestHealth = 1.0f;
    // 3 - 10 would be -7 and is raised to the floor of 1, while 11 - 10 lands on the floor by
    // itself. Both must end at exactly 1.
    for (float start : {3.0f, 11.0f}) {
        b().Health = start;
        ASSERT_EQ(rig->b->sendMessage("TakeDamage", MethodArg(10.0f)), 1);
        EXPECT_FLOAT_EQ(b().Health, std::max(1.0f, start - 10.0f)) << start;
    }
    rig->frame();
    EXPECT_TRUE(b().Alive);
}

// ---------------------------------------------------------------- knockout

TEST(Knockout, HealthZeroSlowsTimeForOnePointSevenSecondsOfGameTime) {
    // Slow motion has to be switched on for the losing fighter. The frame that sees health 0
    // clears `Alive` and halves the time scale, and the clocks are read right after it.
    FighterRig rig;
    HitReaction& loser = FighterRig::hit(rig.b);
    loser.SlowmotionKO = true;
    FighterRig::stats(rig.b).Health = 0.0f;
    rig.frame();
    EXPECT_FALSE(FighterRig::stats(rig.b).Alive);
    EXPECT_FLOAT_EQ(rig.engine.time().timeScale, 0.5f);
    const double koGame = rig.engine.time().gameTime;
    const double koReal = rig.engine.time().realTime;

    // The bound ends the loop after 1000 frames, 20 s of real time, should the time scale not
    // return to 1.
    int guard = 0;
    while (rig.engine.time().timeScale != 1.0f && ++guard < 1000) rig.frame();
    // The wait is counted in game time: 1.7 s at half speed lasts 3.4 s of real time. A frame is
    // 0.01 s of game time and 0.02 s of real time here, so each tolerance is just over one frame.
    EXPECT_NEAR(rig.engine.time().gameTime - koGame, 1.7, 0.011);
    EXPECT_NEAR(rig.engine.time().realTime - koReal, 3.4, 0.021);
    EXPECT_TRUE(loser.appliedSlowmo);
    EXPECT_TRUE(FighterRig::anim(rig.a).getBool("Celebrate"));

    // Still down, but the slow motion plays only once.
    rig.frames(300);
    EXPECT_FLOAT_EQ(rig.engine.time().timeScale, 1.0f);
    // Looks for a pending call as well, since a second slow motion that was already scheduled
    // would not show in the time scale alone.
    EXPECT_FALSE(rig.b->getComponent<HitReaction>()->isInvoking("StopSlowMo"));
}

// `SlowmotionKO` is left at its default here. Health below 0 knocks out just as 0 does, but the
// time scale stays at 1 and no `StopSlowMo` is scheduled.
TEST(Knockout, WithoutSlowMotionTimeRunsOn) {
    FighterRig rig;
    FighterRig::stats(rig.b).Health = -3.0f;
    rig.frames(2);
    EXPECT_FALSE(FighterRig::stats(rig.b).Alive);
    EXPECT_FLOAT_EQ(rig.engine.time().timeScale, 1.0f);
    EXPECT_FALSE(FighterRig::hit(rig.b).isInvoking("StopSlowMo"));
}

TEST(RagdollTuning, PuppetFollowsAliveAndAttacksStiffenTheBody) {
    FighterRig rig;
    auto* puppet = rig.b->getComponent<Puppet>();
    auto* behaviour = rig.b->getComponent<PuppetBehaviour>();
    FighterRig::stats(rig.b).Health = 0.0f;
    rig.frame();
    EXPECT_EQ(puppet->state, PuppetState::Dead);
    // The way back works too: health above 0 makes the fighter alive again in the next frame, and
    // the puppet follows.
    FighterRig::stats(rig.b).Health = 12.0f;
    rig.frame();
    EXPECT_EQ(puppet->state, PuppetState::Alive);

    struct Case {
        float attacking;
        bool activate;
        float knockOut;
    };
    // Any value other than 0 counts as attacking, the slightly negative -0.1 included, so the
    // check must not become "greater than 0". Attacking raises the knock-out distance from 5 to
    // 15.
    for (const Case& c : {Case{0.5f, true, 15.0f}, Case{0.0f, false, 5.0f}, Case{-0.1f, true, 15.0f}}) {
        // Set to another mode before each frame, so that finding `Kinematic` afterwards proves the
        // frame wrote it.
        behaviour->normalMode = PuppetNormalMode::Active;
        FighterRig::anim(rig.b).setFloat("Attacking", c.attacking);
        rig.frame();
        EXPECT_EQ(behaviour->normalMode, PuppetNormalMode::Kinematic) << c.attacking;
        EXPECT_EQ(behaviour->activateOnStaticCollisions, c.activate) << c.attacking;
        EXPECT_FLOAT_EQ(behaviour->knockOutDistance, c.knockOut) << c.attacking;
    }
}

}  // namespace
}  // namespace rh::test

namespace rh::test {
namespace {

// The ratio is the smaller value over the larger after negative values are raised to 0. Without
// that, health 50 and stamina -0.000169 would give a negative ratio and so a negative damage,
// which adds health. Two values at or below 0 give 1 instead of a division of 0 by 0.
TEST(BalanceRatio, StaysBetweenZeroAndOneWhenValuesDipBelowZero) {
    struct Case {
        float health, stamina, ratio;
    };
    // Health and stamina may lie a step below 0; both count as 0 there.
    const Case cases[] = {
        {100.0f, 50.0f, 0.5f},
        {50.0f, -0.000169f, 0.0f},
        {-0.43f, 50.0f, 0.0f},
        {-0.43f, -0.000169f, 1.0f},
        {0.0f, 0.0f, 1.0f},
        {0.0001f, 100.0f, 0.000001f},
        {100.0f, 100.5f, 100.0f / 100.5f},
    };
    for (const Case& c : cases) {
        const float r = fighters::balanceRatio(c.health, c.stamina);
        EXPECT_NEAR(r, c.ratio, 1e-6f) << c.health << "/" << c.stamina;
        EXPECT_GE(r, 0.0f);
        EXPECT_LE(r, 1.0f);
    }
}

// Holds one rig for the whole test and sets no starting damage, so these tests go through
// `SetDamage` and its scaling.
class SoundBlow : public ::testing::Test {
protected:
    FighterRig rig;
    HitReaction& attacker() { return FighterRig::hit(rig.a); }
    User_Stats& a() { return FighterRig::stats(rig.a); }
    User_Stats& b() { return FighterRig::stats(rig.b); }
};

// Stamina just below 0 counts as 0, so 6 is scaled to exactly 0. At health 50 a blow with damage
// would have given 1 back, so the unchanged 50 shows that a zero blow earns nothing.
TEST_F(SoundBlow, AttackerJustBelowZeroStaminaDealsNothingAndGainsNothing) {
    a().Health = 50.0f;
    a().Stamina = -0.000169f;
    attacker().SetDamage(6.0f);
    EXPECT_EQ(attacker().Damage, 0.0f);
    attacker().HitReact(1);
    EXPECT_FLOAT_EQ(b().Health, 100.0f) << "no blow heals the one it strikes";
    EXPECT_FLOAT_EQ(a().Health, 50.0f) << "a blow without damage gives no health back";
}

TEST_F(SoundBlow, FighterThatIsDownDealsNoDamage) {
    // Knocked out a moment ago with stamina a step below 0: its last
    // attack's impact still comes, and must not hurt the winner.
    a().Health = -0.43f;
    a().Stamina = -0.000169f;
    // The balance ratio does not stop this blow: both values count as 0, which gives a ratio of 1.
    // The attacker's being down has to be checked on its own.
    attacker().SetDamage(6.0f);
    attacker().HitReact(1);
    EXPECT_FLOAT_EQ(b().Health, 100.0f);
    EXPECT_EQ(rig.totalPlayed(), 0);
}

TEST_F(SoundBlow, NoDamageOnceTheRoundIsDecided) {
    attacker().SetDamage(4.0f);
    // The ended round comes first and the running one second, with the same damage still set. The
    // second pass proves that the first blow failed because of the flags and nothing else.
    for (bool roundEnded : {true, false}) {
        rig.manager().RoundEnded = roundEnded;
        rig.manager().MatchEnded = roundEnded;
        const float before = b().Health;
        attacker().HitReact(0);
        // Compares two truth values: health must drop exactly when the round has not ended.
        EXPECT_EQ(b().Health < before, !roundEnded) << (roundEnded ? "after the end" : "during the round");
    }
}

// The opponent's health after the blow is what counts, and the limit is strict. 41 - 6 = 35 keeps
// the ordinary reaction 1 that was passed in, while 40.99 - 6 = 34.99 replaces it with 3, the
// knockdown.
TEST(HeavyBlow, KnocksDownOnlyAFighterItLeavesBelowTheThreshold) {
    struct Case {
        const char* name;
        const char* attackerState;
        float health;
        bool opponentAttacking;
        float hitId;
    };
    // Damage 6 and KnockdownHealth 35: health 41 is left at exactly 35.
    const Case cases[] = {
        {"uppercut leaving exactly the threshold", "Uppercut", 41.0f, false, 1.0f},
        {"uppercut leaving just under it", "Uppercut", 40.99f, false, 3.0f},
        {"roundhouse kick leaving just under it", "HighKick", 40.99f, false, 3.0f},
        {"a cross is not a heavy blow", "Cross", 20.0f, false, 1.0f},
        {"struck mid-attack: no reaction at all", "Uppercut", 20.0f, true, 0.0f},
    };
    for (const Case& c : cases) {
        FighterRig rig;
        // What makes a blow heavy is the state the attacker is in, not the damage: "Uppercut" and
        // "HighKick" qualify, "Cross" does not, although it hits just as hard here.
        FighterRig::anim(rig.a).play(c.attackerState);
        FighterRig::stats(rig.b).Health = c.health;
        // An opponent in an attack keeps `HitID` at 0 even when a heavy blow leaves it at 14, but
        // the damage is taken all the same.
        if (c.opponentAttacking) FighterRig::anim(rig.b).setFloat("Attacking", 1.0f);
        HitReaction& hit = FighterRig::hit(rig.a);
        EXPECT_EQ(hit.KnockdownHealth, 35.0f);
        hit.Damage = 6.0f;
        hit.HitReact(1);
        EXPECT_FLOAT_EQ(FighterRig::anim(rig.b).getFloat("HitID"), c.hitId) << c.name;
        EXPECT_FLOAT_EQ(FighterRig::stats(rig.b).Health, c.health - 6.0f) << c.name;
    }
}

// Being stunned and being hurt are separate: a blow during a reaction, or in the half second after
// it, takes health without setting `Hit`. This keeps a quick series of blows from holding a
// fighter in place.
TEST(HitStun, AReactionIsNotRestartedAndAFreeMomentFollowsIt) {
    FighterRig rig;  // frames of 0.02 s
    Animator& b = FighterRig::anim(rig.b);
    HitReaction& hit = FighterRig::hit(rig.a);
    hit.Damage = 2.0f;
    b.play("HitHeadLeft");
    rig.frame();
    hit.HitReact(1);
    EXPECT_FALSE(b.getBool("Hit")) << "a fighter already reeling is not stunned again";
    EXPECT_FLOAT_EQ(FighterRig::stats(rig.b).Health, 98.0f) << "but it takes the damage";

    // Out of the reaction: 0.5 s in which blows do not stun.
    b.play("Locomotion");
    // This frame lets the components notice that the reaction is over; the free time is counted
    // from here.
    rig.frame();
    // 23 frames of 0.02 s make 0.46 s, and the 3 further on make 0.52 s, so the two checks lie on
    // either side of 0.5 s.
    rig.frames(23);
    hit.HitReact(1);
    EXPECT_FALSE(b.getBool("Hit")) << "0.46 s after the reaction";
    rig.frames(3);
    hit.HitReact(1);
    EXPECT_TRUE(b.getBool("Hit")) << "0.52 s after the reaction";
}

// The state is held in place to outlast the limit of 0.8 s. 38 frames are 0.76 s, still below it,
// and 41 are 0.82 s, by which time `Reset` must be set.
TEST(HitStun, ReactionsWithoutABreakEndAfterAtMostEightTenthsOfASecond) {
    FighterRig rig;
    Animator& b = FighterRig::anim(rig.b);
    b.play("HitBody");  // stays put: no animation system runs here
    rig.frames(38);
    EXPECT_FALSE(b.getBool("Reset")) << "0.76 s";
    rig.frames(3);
    EXPECT_TRUE(b.getBool("Reset")) << "0.82 s: the fighter recovers";
    // Asked of the struck fighter's own component: the end forced by the time limit opens the same
    // free time as a reaction that ends by itself.
    EXPECT_FALSE(FighterRig::hit(rig.b).canBeStunned()) << "and cannot be stunned again at once";
}

}  // namespace
}  // namespace rh::test
