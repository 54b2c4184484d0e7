// A house ad's call-to-action closes the ad and, in the menus, takes the
// player where the ad points: the shop's fighter to the roster, the ladder
// to the level selection, practice to the practice scene; in a fight it
// only closes the ad.
#include <gtest/gtest.h>

#include <map>

#include "MenuHost.h"
#include "ads/ADManager.h"
#include "common/PrefKeys.h"
#include "frontend/AdMoments.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseAdScreens.h"
#include "platform/core/Log.h"

namespace rh::test {
namespace {

using namespace menu;

constexpr int kFps = 60;

ads::HouseAdScreens& screens() { return ads::AdNetwork::current()->screens(); }

// Where each target leads: a scene, or the roster panel of the main menu.
void expectArrived(MenuHost& m, const std::string& target) {
    if (target == "roster") {
        m.frames(2);
        EXPECT_TRUE(m.active(kRoster)) << target;
        EXPECT_EQ(m.scene(), "main_menu");
        return;
    }
    const std::string scene = target == "ladder" ? "LevelSelection" : "Practice";
    EXPECT_TRUE(m.runUntilScene(scene, 3 * kFps)) << target << " leads to " << scene << ", not " << m.scene();
}

TEST(HouseAdAction, TheInterstitialsButtonClosesItAndGoesWhereItPoints) {
    MenuHost m;
    m.adsUncapped = true;
    m.boot("main_menu", [](PrefStore& p) { p.setInt(prefkeys::kTimeLine, 0); });
    ASSERT_TRUE([&] {
        for (int i = 0; i < 2 * kFps; ++i) {
            if (ADManager::State().interstitial && ADManager::State().interstitial->isLoaded()) return true;
            m.frames(1);
        }
        return false;
    }());
    LogCapture log;
    ADManager::ShowInterstitial();
    ASSERT_TRUE(screens().fullScreenShowing());
    std::string shown;
    for (auto& e : log.entries())
        if (e.text.rfind("house ad shown: interstitial \"", 0) == 0)
            shown = e.text.substr(30, e.text.size() - 31);
    const std::map<std::string, std::string> targets = {
        {"ladder", "ladder"}, {"practice", "practice"}, {"shop_fighter", "roster"}};
    ASSERT_TRUE(targets.count(shown)) << shown;
    // The button answers at once, before the close button is up.
    ASSERT_TRUE(m.click("HouseAds/FullScreen/Interstitial/Action"));
    EXPECT_FALSE(screens().fullScreenShowing()) << "the call-to-action closes the ad";
    EXPECT_FALSE(m.engine().appPaused());
    expectArrived(m, targets.at(shown));
}

class HouseAdTarget : public ::testing::TestWithParam<const char*> {};

TEST_P(HouseAdTarget, LeadsFromTheMainMenu) {
    MenuHost m;
    m.boot("main_menu", [](PrefStore& p) { p.setInt(prefkeys::kTimeLine, 0); });
    m.frames(1);
    frontend::followHouseAd(m.engine(), GetParam());
    expectArrived(m, GetParam());
    if (std::string(GetParam()) == "ladder") {
        EXPECT_EQ(m.prefs().getInt(prefkeys::kSelectEnemyMod), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, HouseAdTarget, ::testing::Values("roster", "ladder", "practice"),
                         [](const auto& info) { return std::string(info.param); });

TEST(HouseAdAction, InAFightItOnlyCloses) {
    MenuHost m;
    m.boot("OfflineFight");
    m.frames(1);
    frontend::followHouseAd(m.engine(), "practice");
    m.frames(3 * kFps);
    EXPECT_EQ(m.scene(), "OfflineFight");
}

}  // namespace
}  // namespace rh::test
