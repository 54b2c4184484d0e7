// Blows from the attacker's side: damage from the balance ratio, reach,
// floor states, blocks, the flinch, health back, sounds, camera shake and
// score; the knockout with its slow motion; the ragdoll tuning.
#include <gtest/gtest.h>

#include <limits>

#include "FighterRig.h"
#include "platform/core/Log.h"

namespace rh::test {
namespace {

class Blow : public ::testing::Test {
public:  // the case table's arrange steps reach these
    void SetUp() override { reset(RigOptions{}); }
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
        EXPECT_FLOAT_EQ(a().Health, 50.0f) << why;
        EXPECT_EQ(rig->totalPlayed(), 0) << why;
        EXPECT_EQ(rig->manager().LocalScore, 0) << why;
        EXPECT_FLOAT_EQ(rig->rig().ShakeTimer, 0.0f) << why;
        EXPECT_FALSE(bAnim().getBool("Hit")) << why;
    }
    std::unique_ptr<FighterRig> rig;
};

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

TEST_F(Blow, LandedBlowHurtsFlinchesHealsScoresAndShakes) {
    a().Health = 50.0f;
    attacker().Damage = 6.0f;
    rig->a->sendMessage("HitReact", MethodArg(3));
    EXPECT_FLOAT_EQ(b().Health, 94.0f);
    EXPECT_FLOAT_EQ(a().Health, 51.0f);
    EXPECT_FLOAT_EQ(bAnim().getFloat("HitID"), 3.0f);
    EXPECT_TRUE(bAnim().getBool("Hit"));
    EXPECT_EQ(rig->manager().LocalScore, 600);
    EXPECT_FLOAT_EQ(rig->rig().ShakeAmount, 0.03f);
    EXPECT_FLOAT_EQ(rig->rig().ShakeTimer, 0.7f);
    EXPECT_EQ(rig->played("hardhit_boom"), 1);
    EXPECT_EQ(rig->played("punch1") + rig->played("punch2") + rig->played("punch3"), 1);
    EXPECT_EQ(rig->totalPlayed(), 2);
    for (const auto& s : rig->audio->oneShots()) {
        EXPECT_EQ(s.position, rig->a->transform().position());
        EXPECT_FLOAT_EQ(s.volume, 1.0f);
    }
}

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
        a().Health = 50.0f;
        rig->audio->clearOneShots();
        attacker().HitReact(1);
        expectNothing(c.name);
    }
}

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
    for (const Case& c : {Case{5.0f, 0.02f, 0.6f, 1, 0.7f}, Case{5.01f, 0.03f, 0.7f, 2, 1.0f}}) {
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

TEST_F(Blow, ScoreIsTruncatedAndOnlyTheLocalPlayerScoresInRewardedMatches) {
    attacker().Damage = 2.345f;
    attacker().HitReact(0);
    EXPECT_EQ(rig->manager().LocalScore, 234);

    // The opponent's blows score nothing.
    FighterRig::hit(rig->b).Damage = 3.0f;
    FighterRig::hit(rig->b).HitReact(0);
    EXPECT_EQ(rig->manager().LocalScore, 234);
    EXPECT_FLOAT_EQ(a().Health, 97.0f);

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
        LogCapture log;
        attacker().SetDamage(hitDamage);
        EXPECT_FLOAT_EQ(attacker().Damage, 0.0f);
        EXPECT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries().at(0).level, LogLevel::Warning);
        attacker().HitReact(0);
        EXPECT_FLOAT_EQ(b().Health, 100.0f);
        EXPECT_EQ(rig->totalPlayed(), 0);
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

    b().Block = true;
    rig->audio->clearOneShots();
    attacker().HitReact(0);
    EXPECT_EQ(rig->played("block1") + rig->played("block2"), 1);
}

TEST_F(Blow, TakeDamageHasNoFloorAndTakeStaminaChangesNothing) {
    b().Health = 3.0f;
    ASSERT_EQ(rig->b->sendMessage("TakeDamage", MethodArg(10.0f)), 1);
    EXPECT_FLOAT_EQ(b().Health, -7.0f);
    rig->frame();
    EXPECT_FALSE(b().Alive);
    const float stamina = b().Stamina;
    ASSERT_EQ(rig->b->sendMessage("TakeStamina", MethodArg(10.0f)), 1);
    EXPECT_FLOAT_EQ(b().Stamina, stamina);
    EXPECT_FLOAT_EQ(b().Health, -7.0f);
}

// ---------------------------------------------------------------- knockout

TEST(Knockout, HealthZeroSlowsTimeForOnePointSevenSecondsOfGameTime) {
    FighterRig rig;
    HitReaction& loser = FighterRig::hit(rig.b);
    loser.SlowmotionKO = true;
    FighterRig::stats(rig.b).Health = 0.0f;
    rig.frame();
    EXPECT_FALSE(FighterRig::stats(rig.b).Alive);
    EXPECT_FLOAT_EQ(rig.engine.time().timeScale, 0.5f);
    const double koGame = rig.engine.time().gameTime;
    const double koReal = rig.engine.time().realTime;

    int guard = 0;
    while (rig.engine.time().timeScale != 1.0f && ++guard < 1000) rig.frame();
    EXPECT_NEAR(rig.engine.time().gameTime - koGame, 1.7, 0.011);
    EXPECT_NEAR(rig.engine.time().realTime - koReal, 3.4, 0.021);
    EXPECT_TRUE(loser.appliedSlowmo);
    EXPECT_TRUE(FighterRig::anim(rig.a).getBool("Celebrate"));

    // Still down, but the slow motion plays only once.
    rig.frames(300);
    EXPECT_FLOAT_EQ(rig.engine.time().timeScale, 1.0f);
    EXPECT_FALSE(rig.b->getComponent<HitReaction>()->isInvoking("StopSlowMo"));
}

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
    FighterRig::stats(rig.b).Health = 12.0f;
    rig.frame();
    EXPECT_EQ(puppet->state, PuppetState::Alive);

    struct Case {
        float attacking;
        bool activate;
        float knockOut;
    };
    for (const Case& c : {Case{0.5f, true, 15.0f}, Case{0.0f, false, 5.0f}, Case{-0.1f, true, 15.0f}}) {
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
