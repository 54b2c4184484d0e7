// A full-screen ad pauses the game as a phone's system does: no game time
// runs under it (no scene load, clock, blow or delayed call), the game's
// sounds hold, and closing it resumes exactly where it stopped, through the
// real level selection, fight and house ads on the shipped settings.
#include <gtest/gtest.h>

#include "MatchHost.h"
#include "ads/ADManager.h"
#include "frontend/Level_selection.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseAdScreens.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

namespace rh::test {
namespace {

constexpr int kPerSecond = 60;
constexpr float kDt = 1.0f / kPerSecond;

ads::HouseAdScreens& screens() { return ads::AdNetwork::current()->screens(); }

void tapObject(MatchHost& m, GameObject& o) {
    ui::layoutNow(m.engine());
    glm::vec2 c = o.getComponent<ui::RectTransform>()->screenRect().center();
    auto* es = ui::EventSystem::current(m.engine());
    es->pointerDown(0, c.x, c.y);
    es->pointerUp(0, c.x, c.y);
}

void closeTheAd(MatchHost& m) {
    ASSERT_TRUE(m.runUntil([] { return screens().pressButton(); }, 10 * kPerSecond, kDt));
    m.frame(kDt);
    ASSERT_FALSE(screens().fullScreenShowing());
}

// Level 1 pressed a while after launch: the interstitial comes up and stays
// 15 s. The 2 s wait for the fight stands still under it, so when it closes
// the fight is still to come and both fighters are fresh.
TEST(AdPause, ALevelPressWithTheAdUpFifteenSecondsLeavesTheFightToCome) {
    MatchHost m("LevelSelection");
    std::string err;
    ASSERT_TRUE(m.boot(err)) << err;
    m.frames(61 * kPerSecond, kDt);  // past the launch's grace
    auto* ladder = m.engine().findObjectOfType<Level_selection>();
    ASSERT_TRUE(ladder && !ladder->Buttons.empty());
    tapObject(m, *ladder->Buttons[0]);
    ASSERT_TRUE(screens().fullScreenShowing()) << "the level press shows an interstitial";
    EXPECT_TRUE(m.engine().appPaused());
    const double gameTime = m.engine().time().gameTime;
    const bool soundWasOn = !m.audio().paused();

    m.frames(15 * kPerSecond, kDt);
    ASSERT_TRUE(screens().fullScreenShowing());
    EXPECT_EQ(m.engine().time().gameTime, gameTime) << "no game time under the ad";
    EXPECT_EQ(m.engine().activeScene()->name, "LevelSelection") << "the fight's wait stands still";
    EXPECT_TRUE(m.audio().paused()) << "the game's sounds hold";

    closeTheAd(m);
    EXPECT_FALSE(m.engine().appPaused());
    EXPECT_EQ(!m.audio().paused(), soundWasOn) << "the sound is given back as it was";
    ASSERT_TRUE(
        m.runUntil([&] { return m.engine().activeScene()->name == "OfflineFight"; }, 3 * kPerSecond, kDt));
    m.frame(kDt);
    FKManage& fight = m.manager();
    EXPECT_FALSE(fight.RoundStarted) << "the fight has not begun";
    EXPECT_EQ(m.local().Health, 100.0f);
    EXPECT_EQ(m.enemy().Health, 100.0f);
}

// An interstitial over a running fight (the computer on both sides): the
// clock, the fighters and their health stand still for as long as it shows,
// and go on from there once it is closed.
TEST(AdPause, AFightUnderAnAdStandsStillAndGoesOnWhenItCloses) {
    MatchHost m("OfflineFight");
    m.adsUncapped = true;
    std::string err;
    ASSERT_TRUE(m.boot(err)) << err;
    ASSERT_TRUE(m.startRound(kDt));
    m.frames(3 * kPerSecond, kDt);
    ASSERT_TRUE(m.runUntil(
        [] { return ADManager::State().interstitial && ADManager::State().interstitial->isLoaded(); },
        5 * kPerSecond, kDt));
    const float seconds = m.manager().seconds, minutes = m.manager().minutes;
    const float health = m.local().Health, enemyHealth = m.enemy().Health;
    const glm::vec3 at = m.manager().Enemy->transform().position();
    ADManager::ShowInterstitial();
    m.frames(10 * kPerSecond, kDt);
    EXPECT_EQ(m.manager().seconds, seconds);
    EXPECT_EQ(m.manager().minutes, minutes);
    EXPECT_EQ(m.local().Health, health);
    EXPECT_EQ(m.enemy().Health, enemyHealth);
    EXPECT_EQ(m.manager().Enemy->transform().position(), at);
    EXPECT_EQ(m.engine().time().timeScale, 1.0f) << "the app's pause, not the game's time scale";
    closeTheAd(m);
    m.frames(2 * kPerSecond, kDt);
    EXPECT_NE(m.manager().seconds + 60.0f * m.manager().minutes, seconds + 60.0f * minutes)
        << "the clock runs on";
}

}  // namespace
}  // namespace rh::test
