// How many full-screen ads an ordinary session meets on the shipped ad
// settings: from the main menu to the ladder's level 1, a pause, a restart,
// the fight won, NEXT, level 2, a pause and HOME, at a player's pace. Every
// one of those moments asks for an interstitial; the launch grace and the
// least time between two full-screen ads let at most two of them show.
#include <gtest/gtest.h>

#include "MenuHost.h"
#include "common/PrefKeys.h"
#include "fighters/User_Stats.h"
#include "match/FKManage.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseAdScreens.h"
#include "platform/core/Log.h"

namespace rh::test {
namespace {

using namespace menu;

constexpr int kFps = 60;
const std::string kHud = "hud/";

class SessionAds : public ::testing::Test {
protected:
    void SetUp() override {
        m.boot("main_menu", [](PrefStore& p) {
            p.setInt(prefkeys::kTimeLine, 0);
            p.setInt(prefkeys::kUnlockLevel, 1);
        });
    }

    // Seconds of the player's time: a full-screen ad that comes up is read
    // for three seconds and closed with its button.
    void wait(double seconds) {
        for (int i = 0; i < int(seconds * kFps); ++i) {
            m.frames(1);
            if (screens().fullScreenShowing()) closeLikeAPlayer();
        }
    }
    void closeLikeAPlayer() {
        m.frames(3 * kFps);
        for (int i = 0; i < 10 * kFps && screens().fullScreenShowing(); ++i) {
            for (const char* b : {"HouseAds/FullScreen/Interstitial/Close", "HouseAds/FullScreen/Video/Skip"})
                if (m.active(b)) m.click(b);
            m.frames(1);
        }
        ASSERT_FALSE(screens().fullScreenShowing()) << "the ad closed";
    }
    void press(const std::string& path) {
        ASSERT_TRUE(m.click(path)) << path << " in " << m.scene();
        m.frames(1);
        if (screens().fullScreenShowing()) closeLikeAPlayer();
    }
    void reach(const std::string& scene) { ASSERT_TRUE(m.runUntilScene(scene, 10 * kFps)) << scene; }
    FKManage& fight() { return *m.engine().findObjectOfType<FKManage>(true); }
    void untilTheBell() {
        for (int i = 0; i < 30 * kFps && !fight().RoundStarted; ++i) wait(1.0 / kFps);
        ASSERT_TRUE(fight().RoundStarted);
    }
    ads::HouseAdScreens& screens() { return ads::AdNetwork::current()->screens(); }
    int adsShown() const {
        int n = 0;
        for (auto& e : log.entries())
            if (e.text.rfind("house ad shown: ", 0) == 0) ++n;
        return n;
    }

    LogCapture log;
    MenuHost m;
};

TEST_F(SessionAds, AnOrdinarySessionMeetsAtMostTwoFullScreenAds) {
    wait(5);
    press(kColumn + "ladder_btn");
    reach("LevelSelection");
    wait(4);
    press(levelButton(0));
    reach("OfflineFight");
    untilTheBell();
    wait(20);
    m.tap("Escape");  // pause
    wait(2);
    press(kHud + "pause_screen/pause_panel/resume_btn");
    wait(10);
    m.tap("Escape");
    wait(2);
    press(kHud + "pause_screen/pause_panel/restart_btn");
    wait(3);
    untilTheBell();
    // A fight of a minute and a half, won.
    wait(90);
    fight().Enemy->getComponent<User_Stats>()->Health = 0.0f;
    for (int i = 0; i < 15 * kFps && !m.active(kHud + "win_screen/win_panel/next_btn"); ++i) wait(1.0 / kFps);
    wait(4);
    press(kHud + "win_screen/win_panel/next_btn");
    reach("LevelSelection");
    wait(4);
    press(levelButton(1));
    reach("OfflineFight");
    untilTheBell();
    wait(30);
    m.tap("Escape");
    wait(2);
    press(kHud + "pause_screen/pause_panel/pause_home_btn");
    reach("main_menu");
    wait(3);

    const int shown = adsShown();
    RecordProperty("full_screen_ads", shown);
    EXPECT_LE(shown, 2);
    EXPECT_GE(shown, 1) << "the session asked for ads seven times; past the grace one is due";
}

}  // namespace
}  // namespace rh::test
