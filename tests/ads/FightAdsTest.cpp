// The ad layer in a real run of the game: the offline fight with the ad
// manager the launch adds, its banners over the fight, an interstitial that
// takes the fight's input, ads that outlive a scene load, and --ads off.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "ads/ADManager.h"
#include "app/AppOptions.h"
#include "app/GameHost.h"
#include "controls/LeftAndroidController.h"
#include "fighters/User_Stats.h"
#include "match/FKManage.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseAdScreens.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

namespace rh::test {
namespace {

// Boots the whole game headless into the offline fight and drives it frame by frame through keys,
// taps and raw pointer events. A run owns its host; the cases reach the fight through the tagged
// game manager, and the ads through the static ad state and the current network. Each case asserts
// booted() first, since the constructor can only record a failed boot while the accessors
// dereference what they find. Loading may take frames, so the cases let the game run on before
// they look at a banner or show an interstitial.
class FightRun {
public:
    explicit FightRun(std::vector<std::string> extraArgs = {}) {
        static std::atomic<int> counter{0};
        // The process id keeps parallel test programs apart and the counter keeps the runs of one
        // program apart. The directory is still cleared first, as a process id can come round
        // again.
        dir_ = std::filesystem::temp_directory_path() /
               ("rh_ads_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        setLogToStderr(false);
        std::vector<std::string> args = {"roundhouse", "--headless", "--scene",    "OfflineFight",
                                         "--quiet",    "--data-dir", dir_.string()};
        // These cases show ads at once, so the frequency cap is lifted unless told otherwise.
        if (std::find(extraArgs.begin(), extraArgs.end(), "--ads") == extraArgs.end())
            extraArgs.insert(extraArgs.end(), {"--ads", "uncapped"});
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so args must not grow or change from here
        // until the options are parsed.
        for (auto& a : args) argv.push_back(a.data());
        app::AppOptions o;
        EXPECT_FALSE(app::parseOptions(int(argv.size()), argv.data(), o).has_value());
        host_ = std::make_unique<app::GameHost>(o);
        std::string err;
        booted_ = host_->boot(err);
        EXPECT_TRUE(booted_) << err;
    }
    ~FightRun() {
        // The host goes first, by hand: members are destroyed only after this body, so the game
        // would otherwise still be alive while its data directory is deleted.
        host_.reset();
        std::error_code ec;
        // The overload with an error code does not throw on a failed delete; an exception leaving
        // a destructor would end the test program.
        std::filesystem::remove_all(dir_, ec);
    }
    bool booted() const { return booted_; }
    Engine& engine() { return host_->engine(); }
    // Looked up again on each call, so no reference is kept across a scene load. It needs a scene
    // that holds the tagged object.
    FKManage& manager() { return *engine().findWithTag("GameSettings")->getComponent<FKManage>(); }
    ads::HouseAdScreens& screens() { return ads::AdNetwork::current()->screens(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) host_->frame();
    }
    // Tests the condition before each frame and once more after the last, so a condition that
    // already holds costs no frame and one met by the final frame still counts.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            host_->frame();
        }
        return done();
    }
    void press(const char* key) {
        // The frame between down and up lets the game see the key held; the second frame handles
        // the release. A press therefore takes two frames.
        engine().input().keyDown(key);
        host_->frame();
        engine().input().keyUp(key);
        host_->frame();
    }
    void tap(GameObject& o) {
        // Brings the rectangles up to date without running a frame, so the centre below is where
        // the object is now.
        ui::layoutNow(engine());
        glm::vec2 at = o.getComponent<ui::RectTransform>()->screenRect().center();
        auto& es = ui::EventSystem::ensure(engine());
        // The tap goes to a screen position, not to the object itself, so whatever lies on top
        // there receives it. That is how a tap on a covered button can land on an ad.
        es.pointerDown(0, at.x, at.y);
        es.pointerUp(0, at.x, at.y);
        host_->frame();
    }
    bool paused() { return manager().PauseScreenUI && manager().PauseScreenUI->activeSelf(); }

private:
    std::filesystem::path dir_;
    std::unique_ptr<app::GameHost> host_;
    bool booted_ = false;
};

bool loaded(const std::shared_ptr<ads::InterstitialAd>& i) { return i && i->isLoaded(); }

TEST(FightAds, TheLaunchAddsOneManagerWhoseTopBannersShowOverTheFight) {
    FightRun run;
    ASSERT_TRUE(run.booted());
    ASSERT_EQ(run.engine().findObjectsOfType<ADManager>().size(), 1u);
    ASSERT_TRUE(run.runUntil(
        [] {
            auto& s = ADManager::State();
            return s.bannerTop_Left && s.bannerTop_Left->view() && s.bannerTop_Right &&
                   s.bannerTop_Right->view();
        },
        120));
    ui::layoutNow(run.engine());
    ui::Rect r = ADManager::State().bannerTop_Right->view()->getComponent<ui::RectTransform>()->screenRect();
    // The banner's upper right corner must meet that of the 1280 by 720 screen, where y grows
    // upwards, to within half a pixel.
    EXPECT_NEAR(r.max.x, 1280.0f, 0.5f);
    EXPECT_NEAR(r.max.y, 720.0f, 0.5f);
}

TEST(FightAds, AdsOffMakesEveryLoadFail) {
    // Naming --ads here keeps the constructor from adding its own "uncapped" setting.
    FightRun run({"--ads", "off"});
    ASSERT_TRUE(run.booted());
    run.frames(120);
    auto& s = ADManager::State();
    // The ad objects exist even when their loads fail, so the state can be read from them.
    ASSERT_TRUE(s.bannerTop_Left && s.interstitial);
    EXPECT_EQ(s.bannerTop_Left->state(), ads::AdState::Failed);
    EXPECT_EQ(s.interstitial->state(), ads::AdState::Failed);
    ADManager::ShowInterstitial();
    run.frames(2);
    EXPECT_FALSE(run.screens().fullScreenShowing());
}

TEST(FightAds, AnInterstitialOverTheFightTakesItsKeysAndTaps) {
    FightRun run;
    ASSERT_TRUE(run.booted());
    // The fight is under way: the in-game screen with its pause button shows.
    ASSERT_TRUE(run.runUntil([&] {
        return run.manager().GameScreenUI && run.manager().GameScreenUI->activeInHierarchy() &&
               loaded(ADManager::State().interstitial);
    }));
    GameObject* pauseButton = run.engine().findByPath("hud/game_screen/pause_btn");
    ASSERT_TRUE(pauseButton);

    ADManager::ShowInterstitial();
    run.press("Escape");  // before the close button: neither the ad nor the fight reacts
    EXPECT_TRUE(run.screens().fullScreenShowing());
    EXPECT_FALSE(run.paused());
    run.tap(*pauseButton);
    EXPECT_FALSE(run.paused());
    EXPECT_EQ(run.engine().time().timeScale, 1.0f);

    ASSERT_TRUE(run.runUntil(
        [&] {
            GameObject* ad = run.screens().fullScreen();
            // The close button starts out inactive and appears after a delay, so the ad cannot be
            // dismissed before this wait ends.
            return ad && ad->findChild("Close")->activeSelf();
        },
        200));
    run.press("Escape");  // closes the ad, and only that
    EXPECT_FALSE(run.screens().fullScreenShowing());
    EXPECT_FALSE(run.paused());
    run.press("Escape");
    EXPECT_TRUE(run.paused()) << "the fight has its keys back";
}

TEST(FightAds, AnInterstitialLetsGoOfTheFingersOnTheStickAndTheButtons) {
    FightRun run({"--touch"});
    ASSERT_TRUE(run.booted());
    ASSERT_TRUE(run.runUntil([&] {
        return run.manager().GameScreenUI && run.manager().GameScreenUI->activeInHierarchy() &&
               loaded(ADManager::State().interstitial);
    }));
    auto& es = ui::EventSystem::ensure(run.engine());
    LeftAndroidController* stick = LeftAndroidController::LeftController;
    ASSERT_TRUE(stick);
    es.pointerDown(1, 100, 200);
    es.pointerMove(1, 140, 200);  // 40 px: 0.6 of the stick's 67 px on a 720-high screen
    // The 67 px above is rounded: 40 / 0.6 is about 66.7. With exactly 67 the result would be
    // 0.597, outside this tolerance.
    ASSERT_NEAR(stick->FinalDirection.x, 0.6f, 1e-4);
    ui::layoutNow(run.engine());
    GameObject* punch = run.engine().findByPath("hud/mobile_controls/punch_btn");
    ASSERT_TRUE(punch);
    glm::vec2 at = punch->getComponent<ui::RectTransform>()->screenRect().center();
    // No pointerUp follows, so the punch stays held until the interstitial takes the finger away.
    es.pointerDown(2, at.x, at.y);
    User_Stats* local = run.manager().LocalPlayer->getComponent<User_Stats>();
    ASSERT_TRUE(local->Punch);

    ADManager::ShowInterstitial();
    // Checked before another frame runs: stick and button must be released within the call that
    // shows the ad.
    EXPECT_EQ(stick->FinalDirection, glm::vec3(0.0f));
    EXPECT_FALSE(local->Punch);
    es.pointerMove(1, 190, 200);  // the old finger moves on: it is no longer the stick's
    es.pointerDown(3, 100, 200);  // a new one lands on the ad
    es.pointerMove(3, 160, 200);
    run.frames(2);
    EXPECT_EQ(stick->FinalDirection, glm::vec3(0.0f));
    EXPECT_FALSE(local->Punch);
    EXPECT_EQ(local->Speed, 0.0f);
    EXPECT_EQ(local->Dir, 0.0f);
}

TEST(FightAds, TheManagerAndAShownAdOutliveASceneLoad) {
    FightRun run;
    ASSERT_TRUE(run.booted());
    ASSERT_TRUE(run.runUntil([] { return loaded(ADManager::State().interstitial); }, 120));
    // Kept for its address, to tell a surviving manager from a new one that merely brings the
    // count back to one.
    ADManager* manager = run.engine().findObjectOfType<ADManager>();
    // An exit: the load takes effect after the frame, the ad shows at once.
    run.engine().loadScene("OfflineFight");
    ADManager::ShowInterstitial();
    run.frames(3);
    EXPECT_EQ(run.engine().findObjectsOfType<ADManager>().size(), 1u);
    EXPECT_EQ(run.engine().findObjectOfType<ADManager>(), manager);
    ASSERT_TRUE(run.screens().fullScreenShowing());
    EXPECT_TRUE(run.screens().fullScreen()->activeInHierarchy());
    EXPECT_TRUE(ADManager::State().bannerTop_Left->view());
}

}  // namespace
}  // namespace rh::test
