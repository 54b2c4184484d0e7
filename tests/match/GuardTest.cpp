// The guard's price, through the shipped fight scene: a blocked blow costs
// the defender stamina, a raised guard does not recover, and a guard worn
// down to 10 breaks (the stagger, its sound, the stamina bar flashing) the
// same way whoever holds it: the keyboard, the touch button or the computer.
#include <gtest/gtest.h>

#include "MatchHost.h"
#include "fighters/AIControlInput.h"
#include "fighters/HitReaction.h"
#include "platform/components/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace rh::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;
// The blow used throughout: with the fighter's BlockStaminaCost of 4.5 a
// blocked 2 costs 9 stamina.
constexpr float kBlow = 2.0f;
constexpr float kCost = 9.0f;

enum class Driver { Keyboard, Touch, Computer };

class Guard : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(m.boot(err)) << err;
        ASSERT_TRUE(m.startRound(kDt));
        // The computer stands still: the test throws its blows.
        m.engine().destroy(m.manager().Enemy->getComponent<AIControlInput>());
        m.frame(kDt);  // gone at the end of the frame
        m.enemy().clearInputs();
        ASSERT_FLOAT_EQ(m.local().BlockStaminaCost, 4.5f);
    }
    // The fighter that holds its guard and the one that strikes it.
    User_Stats& defender(Driver d) { return d == Driver::Computer ? m.enemy() : m.local(); }
    User_Stats& attacker(Driver d) { return d == Driver::Computer ? m.local() : m.enemy(); }
    void raiseGuard(Driver d) {
        switch (d) {
            case Driver::Keyboard:
                m.engine().input().keyDown("Block");
                break;
            case Driver::Touch:
                m.manager().ControlScheme = ControlSetUp::Mobile;
                m.frame(kDt);
                m.manager().BlockFunc(1);
                break;
            case Driver::Computer:
                m.local().SetInput = false;
                m.enemy().Block = true;  // the field the computer writes
                break;
        }
        m.frames(12, kDt);  // into the guard
    }
    // One blow of the attacker at the moment of impact.
    void strike(User_Stats& from) {
        auto* hit = from.gameObject().getComponent<HitReaction>();
        // At full strength (balance 1, the starting fighter's power), within reach.
        from.Power = 1.0f;
        from.Health = from.Stamina = 100.0f;
        Transform& to = from.Target->transform();
        from.gameObject().root()->transform().setPosition(to.position() + to.forward() * 0.75f);
        hit->SetDamage(kBlow);
        ASSERT_FLOAT_EQ(hit->Damage, kBlow);
        hit->HitReact(0);
    }
    bool staggering(User_Stats& s) {
        return s.gameObject().getComponent<Animator>()->currentStateIs("HitBody");
    }
    MatchHost m{"OfflineFight"};
};

struct BreakCase {
    const char* name;
    Driver driver;
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class GuardBreak : public Guard, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(GuardBreak, TheBlowThatTakesStaminaToTenBreaksTheGuard) {
    const Driver d = GetParam().driver;
    User_Stats& def = defender(d);
    User_Stats& att = attacker(d);
    raiseGuard(d);
    ASSERT_TRUE(def.guardUp());
    def.Endurance = 1.0f;  // an opponent's own endurance would change the cost
    def.Stamina = 10.01f + 2 * kCost;
    const float health = def.Health;
    const int breakSounds = m.oneShotsOf("guard_break");

    // Two blows just keep it: 10.01 left.
    for (int i = 0; i < 2; ++i) {
        strike(att);
        m.frames(2, kDt);
    }
    EXPECT_NEAR(def.Stamina, 10.01f, 1e-3f);
    EXPECT_TRUE(def.guardUp()) << "stamina above 10 still holds the guard";
    EXPECT_FALSE(def.guardBroken());
    EXPECT_EQ(def.Health, health) << "blocked blows cost no health";

    // The third takes it to 1.01: the guard breaks.
    strike(att);
    EXPECT_TRUE(def.guardBroken());
    EXPECT_FALSE(def.guardUp());
    EXPECT_EQ(m.oneShotsOf("guard_break"), breakSounds + 1);
    m.frames(6, kDt);
    EXPECT_TRUE(staggering(def)) << "the broken guard staggers into the body-blow reaction";
    EXPECT_FALSE(def.gameObject().getComponent<Animator>()->getBool("Block"));
    // Open while it staggers: the next blow lands.
    strike(att);
    EXPECT_LT(def.Health, health);
}

INSTANTIATE_TEST_SUITE_P(Drivers, GuardBreak,
                         ::testing::Values(BreakCase{"Keyboard", Driver::Keyboard},
                                           BreakCase{"Touch", Driver::Touch},
                                           BreakCase{"Computer", Driver::Computer}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Guard, AGuardBrokenAtExactlyTenStaysDownItsTimeThenComesBackWhileHeld) {
    raiseGuard(Driver::Keyboard);
    User_Stats& def = m.local();
    def.Stamina = 10.0f + kCost;
    strike(m.enemy());
    ASSERT_FLOAT_EQ(def.Stamina, 10.0f);
    ASSERT_TRUE(def.guardBroken()) << "10 is not above 10";
    // Held down all along: the guard stays down for GuardBreakTime, then
    // (stamina back above 10) it stands again.
    m.runUntil([&] { return def.guardUp(); }, 600, kDt);
    EXPECT_NEAR(def.guardBreakAge(), def.GuardBreakTime, 2 * kDt);
}

TEST_F(Guard, TheStaminaBarFlashesAfterABreak) {
    raiseGuard(Driver::Keyboard);
    auto* back = m.manager().StaminaBar->gameObject().findChild("Back")->getComponent<ui::Image>();
    const glm::vec4 calm = back->color;
    m.local().Stamina = 12.0f;
    strike(m.enemy());
    ASSERT_TRUE(m.local().guardBroken());
    bool lit = false;
    for (int i = 0; i < 30; ++i) {
        m.frame(kDt);
        lit = lit || back->color != calm;
    }
    EXPECT_TRUE(lit);
    m.frames(120, kDt);
    EXPECT_EQ(back->color, calm) << "the flash ends";
}

TEST_F(Guard, NoRecoveryBehindARaisedGuardAndFullRecoveryOnceItDrops) {
    User_Stats& def = m.local();
    raiseGuard(Driver::Keyboard);
    def.Stamina = 50.0f;
    m.frames(120, kDt);
    EXPECT_FLOAT_EQ(def.Stamina, 50.0f) << "two seconds behind the guard";
    m.engine().input().keyUp("Block");
    m.frames(60, kDt);
    EXPECT_GT(def.Stamina, 52.0f) << "recovers once the guard is down";
}

}  // namespace
}  // namespace rh::test
