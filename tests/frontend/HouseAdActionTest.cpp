// A house ad's call-to-action closes the ad and, in the menus, takes the
// player where the ad points: the shop's fighter to the roster, the ladder
// to the level selection, practice to the practice scene; in a fight it
// only closes the ad.
#include <gtest/gtest.h>

#include <map>

#include "AssetOverlay.h"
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
    // The roster is a panel inside main_menu, so the scene name stays the same and two frames are
    // enough; the other targets load a scene and get up to three seconds.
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
    // Polls for up to 120 frames until the interstitial has loaded. The loop sits in a lambda so
    // that a timeout returns false and the assertion ends the test before anything is shown.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 2 * kFps; ++i) {
            if (ADManager::State().interstitial && ADManager::State().interstitial->isLoaded()) return true;
            m.frames(1);
        }
        return false;
    }());
    // The capture has to exist before the ad is shown, because the log line written then is how
    // the test learns which creative was picked.
    LogCapture log;
    ADManager::ShowInterstitial();
    ASSERT_TRUE(screens().fullScreenShowing());
    std::string shown;
    // The prefix up to and including the opening quote is 30 characters, and 31 also counts the
    // closing quote. For a line ending in "ladder" the text is 37 characters long, so substr(30,
    // 6) gives ladder.
    for (auto& e : log.entries())
        if (e.text.rfind("house ad shown: interstitial \"", 0) == 0)
            shown = e.text.substr(30, e.text.size() - 31);
    const std::map<std::string, std::string> targets = {
        {"ladder", "ladder"}, {"practice", "practice"}, {"shop_fighter", "roster"}};
    // An unknown or empty name fails here with its text, where the later at() would throw.
    ASSERT_TRUE(targets.count(shown)) << shown;
    // The button answers at once, before the close button is up.
    ASSERT_TRUE(m.click("HouseAds/FullScreen/Interstitial/Action"));
    EXPECT_FALSE(screens().fullScreenShowing()) << "the call-to-action closes the ad";
    EXPECT_FALSE(m.engine().appPaused());
    expectArrived(m, targets.at(shown));
}

bool interstitialReady(MenuHost& m) {
    for (int i = 0; i < 2 * kFps; ++i) {
        if (ADManager::State().interstitial && ADManager::State().interstitial->isLoaded()) return true;
        m.frames(1);
    }
    return false;
}

// The game's data with this one house ad left.
struct OneCreative {
    // The member assets is already built when this body runs, so the two creatives that do not
    // match can be removed from it. With one left, the test knows which ad will be shown.
    explicit OneCreative(const std::string& kept) {
        for (const char* id : {"ladder", "practice", "shop_fighter"})
            if (kept != id) assets.replace(std::string("ads/") + id + ".json", std::nullopt);
    }
    AssetOverlay assets;
};

const std::map<std::string, std::string> kTargetOf = {
    {"ladder", "ladder"}, {"practice", "practice"}, {"shop_fighter", "roster"}};

// One banner slot paired with the creative it should show; show is a plain function pointer, which
// the static ADManager calls fit.
struct BannerCase {
    const char* slot;
    void (*show)();
    const char* view;  // under HouseAds/Banners
    const char* creative;
};
// GoogleTest finds this by argument lookup and prints the case readably instead of as raw bytes.
void PrintTo(const BannerCase& c, std::ostream* os) { *os << c.slot << "_" << c.creative; }

// The order matters: the fight test below takes the practice banner by its index, 2.
const BannerCase kBannerCases[] = {
    {"SmartBanner", ADManager::ShowSmartBanner, "Top", "shop_fighter"},
    {"SmartBanner", ADManager::ShowSmartBanner, "Top", "ladder"},
    {"SmartBanner", ADManager::ShowSmartBanner, "Top", "practice"},
    {"MediumRectangle", ADManager::ShowBannerLarge_Left, "BottomLeft", "ladder"},
};

// Shows the slot's banner; the path of its call-to-action, "" when none came.
std::string shownBanner(MenuHost& m, const BannerCase& c) {
    const std::string action = std::string("HouseAds/Banners/") + c.view + "/Action";
    c.show();
    // The banner need not be up right after the call, so this steps up to 120 frames and stops as
    // soon as the button is active.
    for (int i = 0; i < 2 * kFps && !m.active(action); ++i) m.frames(1);
    return m.active(action) ? action : "";
}

class BannerAction : public ::testing::TestWithParam<BannerCase> {};

TEST_P(BannerAction, InTheMenusItGoesWhereItPointsAndTheBannerStays) {
    // Declared before the host so that it is destroyed after it; the data folder must exist for as
    // long as the host runs on it.
    OneCreative data(GetParam().creative);
    MenuHost m;
    m.assetDir = data.assets.dir();
    m.boot("main_menu", [](PrefStore& p) { p.setInt(prefkeys::kTimeLine, 0); });
    m.frames(2);
    const std::string action = shownBanner(m, GetParam());
    ASSERT_FALSE(action.empty()) << "the banner came with its button";
    ASSERT_TRUE(m.click(action));
    EXPECT_FALSE(screens().fullScreenShowing());
    expectArrived(m, kTargetOf.at(GetParam().creative));
    // Checked after the arrival, so for ladder and practice the banner must also have outlasted
    // the scene change.
    EXPECT_TRUE(m.active(action)) << "the banner stays";
}

// Test names must be unique within the suite, so slot and creative are joined, as in
// SmartBanner_ladder; a repeated pair in the table would clash.
INSTANTIATE_TEST_SUITE_P(Slots, BannerAction, ::testing::ValuesIn(kBannerCases), [](const auto& info) {
    return std::string(info.param.slot) + "_" + info.param.creative;
});

TEST(HouseAdAction, ABannersButtonInAFightLeavesTheFightGoing) {
    OneCreative data("practice");
    MenuHost m;
    m.assetDir = data.assets.dir();
    m.boot("OfflineFight");
    m.frames(2);
    const std::string action = shownBanner(m, kBannerCases[2]);
    ASSERT_FALSE(action.empty());
    ASSERT_TRUE(m.click(action));
    // As long as expectArrived allows for a scene to open, so a wrongly started move to Practice
    // would have time to show.
    m.frames(3 * kFps);
    EXPECT_EQ(m.scene(), "OfflineFight");
    EXPECT_FALSE(m.engine().appPaused());
}

// The interstitial of a level press shows over the ladder's loading wait:
// its call-to-action closes it, and the fight that was chosen still opens.
class OverALoad : public ::testing::TestWithParam<const char*> {};

TEST_P(OverALoad, TheInterstitialsButtonOnlyClosesIt) {
    OneCreative data(GetParam());
    MenuHost m;
    m.assetDir = data.assets.dir();
    m.adsUncapped = true;
    m.boot("LevelSelection", [](PrefStore& p) { p.setInt(prefkeys::kUnlockLevel, 1); });
    // The ad must be loaded before the level is pressed, since the test expects it on screen
    // straight after the click, with no frames stepped in between.
    ASSERT_TRUE(interstitialReady(m));
    ASSERT_TRUE(m.click(levelButton(0)));
    ASSERT_TRUE(screens().fullScreenShowing()) << "the level press's interstitial";
    ASSERT_TRUE(m.click("HouseAds/FullScreen/Interstitial/Action"));
    EXPECT_FALSE(screens().fullScreenShowing());
    // Holds for each creative, including those that would lead to another scene from the menu: the
    // level's own load wins.
    EXPECT_TRUE(m.runUntilScene("OfflineFight", 4 * kFps)) << m.scene();
}

INSTANTIATE_TEST_SUITE_P(Creatives, OverALoad, ::testing::Values("practice", "shop_fighter", "ladder"),
                         [](const auto& info) { return std::string(info.param); });

class HouseAdTarget : public ::testing::TestWithParam<const char*> {};

// Calls followHouseAd directly with no ad on screen, so the parameters are targets such as roster,
// not creative ids such as shop_fighter.
TEST_P(HouseAdTarget, LeadsFromTheMainMenu) {
    MenuHost m;
    m.boot("main_menu", [](PrefStore& p) { p.setInt(prefkeys::kTimeLine, 0); });
    m.frames(1);
    frontend::followHouseAd(m.engine(), GetParam());
    expectArrived(m, GetParam());
    // The ladder also has to set this preference, which arriving in the scene alone would not
    // prove.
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
