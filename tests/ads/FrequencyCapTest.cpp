// The frequency cap of full-screen ads on the shipped settings: nothing
// full-screen in the first minute after launch, then at least two minutes
// from one full-screen ad to the next, whichever service would show it.
// The game's calls stay as they are; a capped ad only reads as not ready.
#include <gtest/gtest.h>

#include "AdFixture.h"

namespace rh::test {
namespace {

constexpr int kPerSecond = 60;

class CappedAds : public ::testing::Test {
protected:
    // The shipped cap, which the fixture otherwise lifts.
    AdFixture f{[](ads::AdSettings& s) {
        const ads::AdSettings shipped = shippedAdSettings();
        s.fullScreenInterval = shipped.fullScreenInterval;
        s.launchGrace = shipped.launchGrace;
    }};
    bool interstitialReady() { return f.state().interstitial && f.state().interstitial->isLoaded(); }
    bool videoReady() { return f.network().videoService().isReady(); }
    // Runs frames up to `seconds` of real time since launch.
    void runTo(double seconds) {
        while (f.network().now() + 1e-6 < seconds - 0.5 / kPerSecond) f.frame();
    }
    void closeAd() {
        ASSERT_TRUE(f.runUntil([&] { return f.screens().pressButton(); }, 20 * kPerSecond));
        f.frame();
        ASSERT_FALSE(f.screens().fullScreenShowing());
    }
};

TEST_F(CappedAds, NothingFullScreenDuringTheLaunchGrace) {
    f.frames(2 * kPerSecond);
    ASSERT_TRUE(f.state().interstitial);
    EXPECT_EQ(f.state().interstitial->state(), ads::AdState::Loaded) << "loaded, but held back";
    EXPECT_FALSE(interstitialReady());
    EXPECT_FALSE(videoReady());
    ADManager::ShowInterstitial();  // the game's call, as written
    f.frame();
    EXPECT_FALSE(f.screens().fullScreenShowing()) << "neither the interstitial nor the video fallback";

    runTo(60.0 - 1.0 / kPerSecond);  // one frame inside the grace
    EXPECT_FALSE(interstitialReady());
    EXPECT_FALSE(videoReady());
    ADManager::ShowInterstitial();
    EXPECT_FALSE(f.screens().fullScreenShowing());
    f.frame();  // the grace is over
    EXPECT_NEAR(f.network().now(), 60.0, 1e-3);
    EXPECT_TRUE(interstitialReady());
    EXPECT_TRUE(videoReady());
    ADManager::ShowInterstitial();
    EXPECT_TRUE(f.screens().fullScreenShowing());
}

TEST_F(CappedAds, TwoMinutesFromOneFullScreenAdToTheNextOnEitherService) {
    runTo(60.0);
    const double shownAt = f.network().now();
    ADManager::ShowInterstitial();
    ASSERT_TRUE(f.screens().fullScreenShowing());
    closeAd();
    // A new interstitial loads after the close, but neither it nor the video may show.
    ASSERT_TRUE(f.runUntil([&] { return f.state().interstitial->state() == ads::AdState::Loaded; }));
    EXPECT_FALSE(interstitialReady());
    EXPECT_FALSE(videoReady());
    ADManager::ShowDefaultVideoAd();
    ADManager::ShowInterstitial();
    f.frame();
    EXPECT_FALSE(f.screens().fullScreenShowing());

    runTo(shownAt + 120.0 - 1.0 / kPerSecond);
    EXPECT_FALSE(interstitialReady());
    EXPECT_FALSE(videoReady());
    f.frame();
    EXPECT_TRUE(interstitialReady());
    EXPECT_TRUE(videoReady());
    // The video fallback is capped the same: an ad from it starts the next wait.
    f.state().interstitial.reset();
    ADManager::ShowInterstitial();
    ASSERT_TRUE(f.screens().fullScreenShowing());
    EXPECT_TRUE(f.fullScreenPart("Skip") != nullptr) << "the video service's ad";
    closeAd();
    f.manager()->RequestInterstitial();
    ASSERT_TRUE(f.runUntil([&] { return f.state().interstitial->state() == ads::AdState::Loaded; }));
    EXPECT_FALSE(interstitialReady());
}

}  // namespace
}  // namespace rh::test
