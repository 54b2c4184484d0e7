// The ad manager and the shared ad state, through the house-ad services on
// the shipped ad settings: start-up, reloads after a show, the fallback to
// the video service, the rewarded paths, the banner slots, a second manager.
#include <gtest/gtest.h>

#include "../RowName.h"
#include "AdFixture.h"
#include "common/PrefKeys.h"
#include "platform/core/Log.h"

namespace rh::test {
namespace {

using ads::AdPosition;
using ads::AdSize;
using ads::AdState;

// Frames until a load asked for on the first frame has its result: the
// shipped latency at 60 frames a second.
int loadFrames() { return int(std::lround(shippedAdSettings().latency * 60.0f)); }

// An empty slot counts as not showing, so this can be polled before any banner has been requested.
bool shows(const std::shared_ptr<ads::BannerView>& b) { return b && b->view(); }

// False also while the slot is still empty, which lets runUntil() poll it from the first frame.
bool interstitialLoaded(AdFixture& f) { return f.state().interstitial && f.state().interstitial->isLoaded(); }

// Checks the requests after a single frame, then steps up to the exact frame on which the loads
// finish.
TEST(ADManagerStartUp, RequestsBothAdsAndShowsTheTopBannersOnceLoaded) {
    AdFixture f;
    f.frame();
    const ads::AdSettings s = shippedAdSettings();
    EXPECT_EQ(f.network().bannerService().appId(), s.bannerAppId);
    EXPECT_EQ(f.network().videoService().gameId(), s.videoGameId);
    ASSERT_TRUE(f.state().interstitial && f.state().videoad);
    EXPECT_EQ(f.state().interstitial->adUnit(), s.interstitialUnit);
    EXPECT_EQ(f.state().videoad->adUnit(), s.rewardedVideoUnit);
    ASSERT_TRUE(f.state().bannerTop_Left && f.state().bannerTop_Right);
    EXPECT_EQ(f.state().bannerTop_Left->adUnit(), s.topLeftBannerUnit);
    EXPECT_EQ(f.state().bannerTop_Right->adUnit(), s.topRightBannerUnit);
    EXPECT_TRUE(f.manager()->gameObject().keepAlive());

    // The loads finish on the main loop once the latency has passed, not before.
    f.frames(loadFrames() - 2);
    // One frame has already run, so this is one short of the latency. For a latency of 0.5 seconds
    // loadFrames() is 30: after 1 + 28 = 29 frames nothing is loaded, and the single frame below
    // makes it 30.
    EXPECT_FALSE(interstitialLoaded(f));
    EXPECT_FALSE(f.state().bannerTop_Left->view());
    EXPECT_FALSE(f.network().videoService().isReady());
    f.frame();
    EXPECT_TRUE(interstitialLoaded(f));
    EXPECT_TRUE(f.state().videoad->isLoaded());
    EXPECT_TRUE(f.state().bannerTop_Left->view());
    EXPECT_TRUE(f.state().bannerTop_Right->view());
    EXPECT_TRUE(f.network().videoService().isReady());
    EXPECT_TRUE(f.network().videoService().isReady(s.rewardedPlacement));
}

// Follows one interstitial through show, close and reload. The test tells a reload from the old ad
// by comparing pointers, and its own copy in first keeps the old ad alive for that comparison.
TEST(ADManagerInterstitial, IsRequestedAgainOnlyOnceTheShownOneIsClosed) {
    AdFixture f;
    ASSERT_TRUE(f.runUntil([&] { return interstitialLoaded(f); }));
    auto first = f.state().interstitial;
    ADManager::ShowInterstitial();
    EXPECT_TRUE(f.state().shown);
    EXPECT_TRUE(first->showing());

    // On screen it still counts as loaded: no new request, and showing it
    // again neither restarts it nor falls back to the video service.
    f.frames(30);
    EXPECT_EQ(f.state().interstitial, first);
    EXPECT_TRUE(f.state().shown);
    ADManager::ShowInterstitial();
    f.frame();
    EXPECT_EQ(f.screens().fullScreen()->name(), "Interstitial");

    // The close button is not there to be tapped straight away, so the test waits until it exists
    // and is active.
    ASSERT_TRUE(f.runUntil(
        [&] { return f.fullScreenPart("Close") && f.fullScreenPart("Close")->activeInHierarchy(); }));
    f.tap(*f.fullScreenPart("Close"));
    // Closing and reloading are two steps: the tap ends the old ad at once, but the slot still
    // holds it until the manager has had a frame.
    EXPECT_FALSE(first->isLoaded());
    EXPECT_EQ(f.state().interstitial, first) << "the reload waits for the manager's next frame step";
    f.frame();
    ASSERT_NE(f.state().interstitial, first);
    EXPECT_FALSE(f.state().shown);
    EXPECT_EQ(f.state().interstitial->state(), AdState::Loading);

    // Until the new one has loaded, an interstitial moment shows the video
    // service's default placement instead.
    ADManager::ShowInterstitial();
    ASSERT_TRUE(f.screens().fullScreen());
    EXPECT_EQ(f.screens().fullScreen()->name(), "Video");
    // The shown flag belongs to the interstitial alone. If the video set it too, the manager could
    // take the ad still loading for one that had been shown.
    EXPECT_FALSE(f.state().shown);
    EXPECT_FALSE(f.network().videoService().isReady());
}

// With no manager, nothing has requested an interstitial or started the video service. The same
// call is therefore made twice, before and after the test starts the service by hand, to see both
// results.
TEST(ADManagerInterstitial, NeverRequestedFallsBackToTheVideoServiceOrDoesNothing) {
    AdFixture f({}, /*withManager=*/false);
    ADManager::ShowInterstitial();
    f.frame();
    EXPECT_FALSE(f.screens().fullScreenShowing()) << "nothing is ready yet";

    f.network().videoService().initialize("test-game");
    ASSERT_TRUE(f.runUntil([&] { return f.network().videoService().isReady(); }));
    ADManager::ShowInterstitial();
    ASSERT_TRUE(f.screens().fullScreenShowing());
    EXPECT_EQ(f.screens().fullScreen()->name(), "Video");
    EXPECT_FALSE(f.state().shown);
}

// Makes the same call before and after the load. In the second half the video service could step
// in, so the name of the full-screen ad is checked as well as the flag.
TEST(ADManagerInterstitial, ShowInterstitialOnlyLogsWhenNothingIsLoaded) {
    AdFixture f;
    f.frame();
    LogCapture log;
    f.manager()->ShowInterstitialOnly();
    EXPECT_TRUE(log.contains("Ad is not ready to show yet.", LogLevel::Info));
    EXPECT_FALSE(f.screens().fullScreenShowing());

    ASSERT_TRUE(f.runUntil([&] { return interstitialLoaded(f); }));
    // The video service is ready too, but this operation never uses it.
    log.clear();
    f.manager()->ShowInterstitialOnly();
    EXPECT_TRUE(f.state().shown);
    EXPECT_EQ(f.screens().fullScreen()->name(), "Interstitial");
    EXPECT_FALSE(log.contains("Ad is not ready to show yet."));
}

// ---------------------------------------------------------------- rewarded

struct RewardedCase {
    const char* name;
    // The cases use 0 and 1, so whether playback fails is certain and not left to chance.
    float playbackFailureRate;
    bool skip;
    // The balance expected at the end, from a start of 40: a finished video pays 500 and gives
    // 540, and the other two outcomes leave 40.
    int score;
    // Null when the case expects no particular message; the log is then not checked.
    const char* logLine;
    LogLevel level;
};
// gtest finds this through the argument's type, so it has to stay in the same namespace as the
// struct.
void PrintTo(const RewardedCase& c, std::ostream* os) { *os << c.name; }

class ADManagerRewarded : public ::testing::TestWithParam<RewardedCase> {};

// Plays one rewarded video to its end, skip or failure and checks the balance at three points: set
// to 40 before, still 40 a frame after the start, and the case's score once the screen is clear.
TEST_P(ADManagerRewarded, VideoServiceOutcomeDecidesThePayment) {
    const RewardedCase c = GetParam();
    AdFixture f([&](ads::AdSettings& s) { s.playbackFailureRate = c.playbackFailureRate; });
    f.prefs().setInt(prefkeys::kScore, 40);
    ASSERT_TRUE(f.runUntil([&] { return f.network().videoService().isReady("rewardedVideo"); }));
    LogCapture log;
    f.manager()->ShowRewardedAd();
    ASSERT_TRUE(f.screens().fullScreenShowing());
    EXPECT_FALSE(f.state().showv) << "the video service's path leaves the banner service's video alone";
    f.frame();
    EXPECT_EQ(f.prefs().getInt(prefkeys::kScore), 40) << "nothing is paid when the video starts";
    // Only the skipped case needs a tap; the finished and failed ones leave the screen by
    // themselves, and the wait below serves all three.
    if (c.skip) {
        ASSERT_TRUE(f.runUntil(
            [&] { return f.fullScreenPart("Skip") && f.fullScreenPart("Skip")->activeInHierarchy(); }));
        f.tap(*f.fullScreenPart("Skip"));
    }
    ASSERT_TRUE(f.runUntil([&] { return !f.screens().fullScreenShowing(); }));
    f.frame();
    EXPECT_EQ(f.prefs().getInt(prefkeys::kScore), c.score);
    if (c.logLine) {
        EXPECT_TRUE(log.contains(c.logLine, c.level)) << c.logLine;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ADManagerRewarded,
    ::testing::Values(RewardedCase{"Finished", 0.0f, false, 540, nullptr, LogLevel::Info},
                      RewardedCase{"Skipped", 0.0f, true, 40, "The ad was skipped before reaching the end.",
                                   LogLevel::Info},
                      RewardedCase{"Failed", 1.0f, false, 40, "The ad failed to be shown.", LogLevel::Error}),
    [](const auto& info) { return std::string(info.param.name); });

// Here payment comes at the start of the video, unlike the video service's path, where it waits
// for the outcome. The test has to use up the first service before the second one is asked.
TEST(ADManagerRewardedFallback, BannerServiceVideoPaysAtOnceAndIsRequestedAgainAfterItsShow) {
    AdFixture f;
    ASSERT_TRUE(f.runUntil([&] { return f.network().videoService().isReady("rewardedVideo"); }));
    // Use up the video service's placement: while it loads its next video,
    // the banner service's rewarded video is the one left.
    f.manager()->ShowRewardedAd();
    ASSERT_TRUE(f.runUntil(
        [&] { return f.fullScreenPart("Skip") && f.fullScreenPart("Skip")->activeInHierarchy(); }));
    f.tap(*f.fullScreenPart("Skip"));
    // These two conditions are what sends the next call to the banner service, so the test stops
    // here if either does not hold.
    ASSERT_FALSE(f.network().videoService().isReady("rewardedVideo"));
    ASSERT_TRUE(f.state().videoad->isLoaded());

    auto video = f.state().videoad;
    f.manager()->ShowRewardedAd();
    EXPECT_TRUE(f.state().showv);
    EXPECT_TRUE(video->showing());
    // Exactly 500 also shows that the video skipped just before paid nothing.
    EXPECT_EQ(f.prefs().getInt(prefkeys::kScore), 500) << "paid when the video starts";
    f.frames(10);
    EXPECT_EQ(f.state().videoad, video) << "no new request while it plays";
    ASSERT_TRUE(f.runUntil([&] { return !video->isLoaded(); }));
    f.frame();
    EXPECT_NE(f.state().videoad, video);
    EXPECT_FALSE(f.state().showv);
    // Still 500 after the video has ended, so the payment at the start is not repeated at the end.
    EXPECT_EQ(f.prefs().getInt(prefkeys::kScore), 500);
}

// A negative latency keeps every load from finishing, so both rewarded sources are unavailable
// when the ad is asked for.
TEST(ADManagerRewardedFallback, NothingReadyPaysNothing) {
    AdFixture f([](ads::AdSettings& s) { s.latency = -1.0f; });
    f.frames(60);
    f.manager()->ShowRewardedAd();
    f.frames(5);
    EXPECT_FALSE(f.screens().fullScreenShowing());
    EXPECT_FALSE(f.state().showv);
    EXPECT_EQ(f.prefs().getInt(prefkeys::kScore), 0);
}

// ---------------------------------------------------------------- banners

struct SlotCase {
    const char* name;
    void (*show)();
    void (*hide)();
    // A pointer to a member, so that one test body can reach whichever slot the case names with
    // f.state().*c.slot.
    std::shared_ptr<ads::BannerView> ADState::*slot;
    AdSize size;
    AdPosition position;
    std::string ads::AdSettings::*unit;  // null: the empty ad unit
};
void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

// One row for each banner slot. The large and the bottom pairs share the positions BottomLeft and
// BottomRight and differ in size and ad unit, so a mix-up between them shows in those checks.
const SlotCase kSlots[] = {
    {"Smart", &ADManager::ShowSmartBanner, &ADManager::HideSamrtBanner, &ADState::bannerSmart,
     AdSize::SmartBanner, AdPosition::Top, &ads::AdSettings::smartBannerUnit},
    {"TopLeft", &ADManager::ShowBannerTop_Left, &ADManager::HideBannerTop_Left, &ADState::bannerTop_Left,
     AdSize::Banner, AdPosition::TopLeft, &ads::AdSettings::topLeftBannerUnit},
    {"TopRight", &ADManager::ShowBannerTop_Right, &ADManager::HideBannerTop_Right, &ADState::bannerTop_Right,
     AdSize::Banner, AdPosition::TopRight, &ads::AdSettings::topRightBannerUnit},
    {"LargeLeft", &ADManager::ShowBannerLarge_Left, &ADManager::HideBannerLarge_Left,
     &ADState::bannerLarge_Left, AdSize::MediumRectangle, AdPosition::BottomLeft, nullptr},
    {"LargeRight", &ADManager::ShowBannerLarge_Right, &ADManager::HideBannerLarge_Right,
     &ADState::bannerLarge_Right, AdSize::MediumRectangle, AdPosition::BottomRight, nullptr},
    {"BottomLeft", &ADManager::ShowBannerBottom_Left, &ADManager::HideBannerBottom_Left,
     &ADState::bannerBottom_Left, AdSize::Banner, AdPosition::BottomLeft, &ads::AdSettings::testBannerUnit},
    {"BottomRight", &ADManager::ShowBannerBottom_Right, &ADManager::HideBannerBottom_Right,
     &ADState::bannerBottom_Right, AdSize::Banner, AdPosition::BottomRight, &ads::AdSettings::testBannerUnit},
};

class ADManagerSlots : public ::testing::TestWithParam<SlotCase> {};

// Runs without a manager because a manager fills the two top slots itself, and the first check
// needs every slot empty.
TEST_P(ADManagerSlots, ShowFillsTheSlotAndHideDestroysItsBanner) {
    const SlotCase c = GetParam();
    AdFixture f({}, /*withManager=*/false);
    c.hide();  // a slot never filled: nothing happens
    EXPECT_FALSE(f.state().*c.slot);
    c.show();
    // A shared copy, so the banner can still be examined after hide() has destroyed it.
    auto banner = f.state().*c.slot;
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->size(), c.size);
    EXPECT_EQ(banner->position(), c.position);
    EXPECT_EQ(banner->adUnit(), c.unit ? shippedAdSettings().*c.unit : std::string());
    ASSERT_TRUE(f.runUntil([&] { return banner->view() != nullptr; }));
    c.hide();
    // The state changes within the hide call, while the view is checked after a further frame.
    EXPECT_EQ(banner->state(), AdState::Destroyed);
    f.frame();
    EXPECT_FALSE(banner->view());
    c.hide();  // again: nothing more happens
    // The service's own list must be empty too: a banner dropped from the slot but kept by the
    // service would fail here.
    EXPECT_TRUE(f.network().bannerService().banners().empty());
}

INSTANTIATE_TEST_SUITE_P(SevenSlots, ADManagerSlots, ::testing::ValuesIn(kSlots),
                         [](const auto& info) { return std::string(info.param.name); });

// Hides the five slots the manager did not fill and expects its two top banners to be untouched,
// both in their views and in the service's count.
TEST(ADManagerBanners, HideOnAnEmptySlotLeavesTheOtherBannersAlone) {
    AdFixture f;
    ASSERT_TRUE(
        f.runUntil([&] { return shows(f.state().bannerTop_Left) && shows(f.state().bannerTop_Right); }));
    for (const SlotCase& c : kSlots)
        if (c.slot != &ADState::bannerTop_Left && c.slot != &ADState::bannerTop_Right) c.hide();
    f.frame();
    EXPECT_TRUE(f.state().bannerTop_Left->view());
    EXPECT_TRUE(f.state().bannerTop_Right->view());
    EXPECT_EQ(f.network().bannerService().banners().size(), 2u);
}

// Showing a slot twice makes a second banner and replaces the pointer in the slot. Hiding then
// reaches only the newer one, so callers who want a single banner have to hide before they show
// again.
TEST(ADManagerBanners, ShowingASlotAgainForgetsTheBannerItHeldWhichStaysOnScreen) {
    AdFixture f({}, false);
    ADManager::ShowBannerTop_Left();
    auto older = f.state().bannerTop_Left;
    ADManager::ShowBannerTop_Left();
    auto newer = f.state().bannerTop_Left;
    ASSERT_NE(older, newer);
    ASSERT_TRUE(f.runUntil([&] { return older->view() && newer->view(); }));
    ADManager::HideBannerTop_Left();
    f.frame();
    EXPECT_FALSE(newer->view());
    EXPECT_TRUE(older->view()) << "the forgotten banner is not removed";
}

// ---------------------------------------------------------------- loads that fail

struct FailCase {
    const char* name;
    // A plain function pointer, which the lambdas in the table convert to because they capture
    // nothing.
    void (*change)(ads::AdSettings&);
};
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class ADManagerFailedLoads : public ::testing::TestWithParam<FailCase> {};

// Four different causes must look the same from outside: nothing on screen, nothing paid and no
// new request.
TEST_P(ADManagerFailedLoads, NoAdShowsAndNothingIsRequestedAgain) {
    AdFixture f(GetParam().change);
    f.frames(120);
    auto interstitial = f.state().interstitial;
    // The request object exists even with ads switched off, so code that looks at the slot finds
    // an ad that is not loaded, not an empty slot.
    ASSERT_TRUE(interstitial);
    EXPECT_FALSE(interstitial->isLoaded());
    EXPECT_FALSE(f.state().videoad->isLoaded());
    EXPECT_FALSE(f.state().bannerTop_Left->view());
    EXPECT_FALSE(f.network().videoService().isReady());
    ADManager::ShowInterstitial();
    f.manager()->ShowRewardedAd();
    f.frames(5);
    EXPECT_FALSE(f.screens().fullScreenShowing());
    // The same pointer after 125 frames shows that the manager reloads after a show, not after a
    // failure.
    EXPECT_EQ(f.state().interstitial, interstitial) << "a failed load is not requested again";
    EXPECT_EQ(f.prefs().getInt(prefkeys::kScore), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ADManagerFailedLoads,
    ::testing::Values(FailCase{"AdsOff", [](ads::AdSettings& s) { s.enabled = false; }},
                      FailCase{"NoFill", [](ads::AdSettings& s) { s.fillRate = 0.0f; }},
                      FailCase{"NetworkErrors", [](ads::AdSettings& s) { s.failureRate = 1.0f; }},
                      FailCase{"NeverFinish", [](ads::AdSettings& s) { s.latency = -1.0f; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Ten seconds' worth of frames at 60 a second: a load that does not finish stays in Loading and is
// not turned into a failure by any time limit.
TEST(ADManagerFailedLoads, LoadsNeverFinishingStayLoading) {
    AdFixture f([](ads::AdSettings& s) { s.latency = -1.0f; });
    f.frames(600);
    EXPECT_EQ(f.state().interstitial->state(), AdState::Loading);
    EXPECT_EQ(f.state().bannerTop_Left->state(), AdState::Loading);
}

// ---------------------------------------------------------------- more than one manager

TEST(ADManagerSecond, RemovesItselfWhileTheSharedStateLivesOn) {
    AdFixture f;
    ASSERT_TRUE(f.runUntil([&] { return interstitialLoaded(f); }));
    // The first frame runs the newcomer's start-up, which replaces the shared requests; by the end
    // of the second it is gone. The pointers are taken between the two, to show that its removal
    // leaves them alone.
    auto* second = f.engine().createObject("ADManager2")->addComponent<ADManager>();
    f.frame();
    // Its start-up ran in full: fresh requests and two fresh top banners.
    auto interstitial = f.state().interstitial;
    auto video = f.state().videoad;
    auto topLeft = f.state().bannerTop_Left;
    // The interstitial had already loaded before the second manager came, so Loading here proves
    // that this is a new request.
    EXPECT_EQ(interstitial->state(), AdState::Loading);
    f.frame();
    EXPECT_TRUE(f.engine().findObjectsOfType<ADManager>().size() == 1u);
    EXPECT_EQ(f.engine().findObjectOfType<ADManager>(), f.manager()) << "the first manager stays";
    (void)second;
    EXPECT_EQ(f.state().interstitial, interstitial);
    EXPECT_EQ(f.state().videoad, video);
    EXPECT_EQ(f.state().bannerTop_Left, topLeft);

    // The shared operations and the reloads go on with the one left.
    ASSERT_TRUE(f.runUntil([&] { return interstitialLoaded(f); }));
    ADManager::ShowInterstitial();
    ASSERT_TRUE(f.runUntil(
        [&] { return f.fullScreenPart("Close") && f.fullScreenPart("Close")->activeInHierarchy(); }));
    f.tap(*f.fullScreenPart("Close"));
    f.frame();
    // A changed pointer after closing shows that the first manager also reloads ads which the
    // second one requested.
    EXPECT_NE(f.state().interstitial, interstitial);
}

// Separates what the shared state does alone from what needs a manager: showing still works
// without one, but no frame step is left to notice the closed ad.
TEST(ADManagerSecond, WithNoManagerLeftTheSharedOperationsWorkButNothingReloads) {
    AdFixture f;
    ASSERT_TRUE(f.runUntil([&] { return interstitialLoaded(f); }));
    f.engine().destroy(&f.manager()->gameObject());
    f.frame();
    auto interstitial = f.state().interstitial;
    ADManager::ShowInterstitial();
    EXPECT_TRUE(f.state().shown);
    ASSERT_TRUE(f.runUntil(
        [&] { return f.fullScreenPart("Close") && f.fullScreenPart("Close")->activeInHierarchy(); }));
    f.tap(*f.fullScreenPart("Close"));
    f.frames(60);
    // After 60 frames the closed ad is still in the slot and the flag still set; with a manager,
    // one frame was enough to replace the ad and clear the flag.
    EXPECT_EQ(f.state().interstitial, interstitial);
    EXPECT_TRUE(f.state().shown);
    // A banner can still be requested and loaded, since its load depends on the ad service and not
    // on the manager.
    ADManager::ShowSmartBanner();
    ASSERT_TRUE(f.runUntil([&] { return f.state().bannerSmart->view() != nullptr; }));
}

}  // namespace
}  // namespace rh::test
