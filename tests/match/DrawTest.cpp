// A clock that runs out on equal health: a draw, with its own band and
// screen, no reward and no unlock, and "winner": "none" in the report.
#include <gtest/gtest.h>

#include "MatchHost.h"
#include "common/PrefKeys.h"
#include "fighters/HitReaction.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rh::test {
namespace {

constexpr float kStep = 0.25f;

struct DrawCase {
    const char* name;
    int enemyMode;  // "Select_Enemy_Mod": 1 the ladder, 0 a random opponent
    const char* restartLabel;
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class Draw : public ::testing::TestWithParam<DrawCase> {};

// The fixture that ends the clock with equal health: half a second left,
// both fighters at 75 (above the 70 up to which a rested fighter heals) and
// nobody able to land a blow.
void runOutTheClockLevel(MatchHost& m) {
    FKManage& g = m.manager();
    ASSERT_TRUE(m.startRound(kStep));
    g.minutes = 0.0f;
    g.seconds = 0.5f;
    m.local().Health = 75.0f;
    m.enemy().Health = 75.0f;
    for (User_Stats* s : {&m.local(), &m.enemy()})
        s->gameObject().getComponent<HitReaction>()->setEnabled(false);
    m.frames(2, kStep);
}

TEST_P(Draw, EqualHealthAtTheBellIsADrawThatPaysAndOpensNothing) {
    const DrawCase& c = GetParam();
    MatchHost m("OfflineFight", [&](PrefStore& p) {
        p.setInt(prefkeys::kFirst, 1);  // the menu's first-run set-up is long done
        p.setInt(prefkeys::kSelectEnemyMod, c.enemyMode);
        p.setInt(prefkeys::kLevel, 3);
        p.setInt(prefkeys::kUnlockLevel, 2);
        p.setInt(prefkeys::kReward, 400);
        p.setInt(prefkeys::kCash, 50);
    });
    std::string err;
    ASSERT_TRUE(m.boot(err)) << err;
    LogCapture log;
    runOutTheClockLevel(m);
    FKManage& g = m.manager();
    ASSERT_TRUE(g.TimeOut);
    EXPECT_TRUE(g.Drawn);
    EXPECT_FALSE(g.playerwon);
    EXPECT_EQ(g.EndBandText->text, "DRAW");
    EXPECT_TRUE(log.contains("we_draw", LogLevel::Info));
    EXPECT_FALSE(log.contains("we_won", LogLevel::Info));
    EXPECT_FALSE(m.local().gameObject().getComponent<Animator>()->getBool("Celebrate"));
    EXPECT_FALSE(m.enemy().gameObject().getComponent<Animator>()->getBool("Celebrate"));

    m.frames(int(6.5f / kStep), kStep);
    EXPECT_TRUE(g.DrawScreenUI->activeSelf());
    EXPECT_FALSE(g.WinScreenUI->activeSelf());
    EXPECT_FALSE(g.LoseScreenUI->activeSelf());
    EXPECT_EQ(g.DrawRestartText->text, c.restartLabel);

    // Home from the draw screen: back to the menu with nothing paid or opened.
    GameObject* home = m.engine().findByPath("hud/draw_screen/draw_panel/draw_home_btn");
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->activeInHierarchy());
    const glm::vec2 at = home->getComponent<ui::RectTransform>()->screenRect().center();
    ui::EventSystem::current(m.engine())->pointerDown(5, at.x, at.y);
    ui::EventSystem::current(m.engine())->pointerUp(5, at.x, at.y);
    m.frame();
    EXPECT_EQ(m.engine().activeScene()->name, "main_menu");
    EXPECT_EQ(m.prefs().getInt(prefkeys::kCash), 50);
    EXPECT_EQ(m.prefs().getInt(prefkeys::kUnlockLevel), 2);
    EXPECT_EQ(m.prefs().getInt(prefkeys::kRecordDraws), 1);
    EXPECT_EQ(m.prefs().getInt(prefkeys::kRecordWins), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, Draw,
                         ::testing::Values(DrawCase{"LadderOffersRetry", 1, "RETRY"},
                                           DrawCase{"RandomOpponentOffersRestart", 0, "RESTART"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawVerdict, HealthThatCreepsUpAfterTheBellDoesNotTurnADraw) {
    MatchHost m("OfflineFight");
    std::string err;
    ASSERT_TRUE(m.boot(err)) << err;
    runOutTheClockLevel(m);
    ASSERT_TRUE(m.manager().Drawn);
    m.local().Health += 0.5f;  // a rested fighter still heals
    m.frames(4, kStep);
    EXPECT_TRUE(m.manager().Drawn);
    EXPECT_FALSE(m.manager().playerwon);
}

}  // namespace
}  // namespace rh::test
