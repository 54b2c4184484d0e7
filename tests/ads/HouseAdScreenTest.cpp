// What a player sees of the house ads: banners in their slots at their sizes,
// an interstitial whose close button comes after the delay and answers every
// kind of input, a video with its countdown, skip button and error card.
#include <gtest/gtest.h>

#include <set>

#include "AdFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rh::test {
namespace {

// Looks at the parents too: a part that is switched on under a hidden parent does not count. A
// null object counts as not active.
bool active(GameObject* o) { return o && o->activeInHierarchy(); }

ui::Rect screenRectOf(Engine& e, GameObject* o) {
    // Ads are built and moved between frames, so the layout is brought up to date before the
    // rectangle is read.
    ui::layoutNow(e);
    return o->getComponent<ui::RectTransform>()->screenRect();
}

// ---------------------------------------------------------------- banners

struct Screen {
    const char* name;
    glm::ivec2 size;
};
void PrintTo(const Screen& c, std::ostream* os) { *os << c.name; }

// Runs the banner test once for each screen size listed below.
class BannerPlaces : public ::testing::TestWithParam<Screen> {};

TEST_P(BannerPlaces, EverySlotSitsInItsCornerAtItsSize) {
    const Screen screen = GetParam();
    // There is no manager here, so the seven banners the test asks for itself are the ones it
    // looks at.
    AdFixture f({}, /*withManager=*/false, screen.size);
    const float W = float(screen.size.x), H = float(screen.size.y);
    // Banner sizes are in canvas units and scale with the height alone. At 720p k is 2/3, so a 320
    // by 50 banner takes about 213 by 33 pixels; on the 2400 by 1080 phone k is 1 and only the
    // distance between the corners grows.
    const float k = H / 1080.0f;  // canvas units of a 1080-high screen
    struct Expect {
        void (*show)();
        // A pointer to a member of ADState, so one loop can read any of the slots from the state.
        std::shared_ptr<ads::BannerView> ADState::*slot;
        glm::vec2 min, size;
    };
    // Origins are lower left corners with y growing upwards. A top banner therefore starts at H
    // minus its height: at 720p the smart banner is 60 pixels high and starts at y = 660. The
    // bottom and large banners share the lower corners and overlap there, which does not matter as
    // each is measured by itself.
    const Expect expect[] = {
        {&ADManager::ShowSmartBanner, &ADState::bannerSmart, {0, H - 90 * k}, {W, 90 * k}},
        {&ADManager::ShowBannerTop_Left, &ADState::bannerTop_Left, {0, H - 50 * k}, {320 * k, 50 * k}},
        {&ADManager::ShowBannerTop_Right,
         &ADState::bannerTop_Right,
         {W - 320 * k, H - 50 * k},
         {320 * k, 50 * k}},
        {&ADManager::ShowBannerLarge_Left, &ADState::bannerLarge_Left, {0, 0}, {300 * k, 250 * k}},
        {&ADManager::ShowBannerLarge_Right,
         &ADState::bannerLarge_Right,
         {W - 300 * k, 0},
         {300 * k, 250 * k}},
        {&ADManager::ShowBannerBottom_Left, &ADState::bannerBottom_Left, {0, 0}, {320 * k, 50 * k}},
        {&ADManager::ShowBannerBottom_Right,
         &ADState::bannerBottom_Right,
         {W - 320 * k, 0},
         {320 * k, 50 * k}},
    };
    for (const Expect& e : expect) e.show();
    // A slot's view is null until its banner has loaded, and the rectangles can be read only once
    // all seven are there.
    ASSERT_TRUE(f.runUntil([&] {
        for (const Expect& e : expect)
            if (!(f.state().*e.slot)->view()) return false;
        return true;
    }));
    for (const Expect& e : expect) {
        GameObject* view = (f.state().*e.slot)->view();
        // Names the banner in the message of any check that fails below.
        SCOPED_TRACE(view->name());
        EXPECT_TRUE(view->activeInHierarchy());
        ui::Rect r = screenRectOf(f.engine(), view);
        EXPECT_NEAR(r.min.x, e.min.x, 0.5f);
        EXPECT_NEAR(r.min.y, e.min.y, 0.5f);
        EXPECT_NEAR(r.width(), e.size.x, 0.5f);
        EXPECT_NEAR(r.height(), e.size.y, 0.5f);
        // A picture and a headline, not an empty plate.
        EXPECT_TRUE(view->findChild("Picture") && !view->findChild("Picture")->children().empty());
        auto* head = view->findChild("Headline");
        ASSERT_TRUE(head);
        EXPECT_FALSE(head->getComponent<ui::Text>()->text.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BannerPlaces,
                         ::testing::Values(Screen{"720p", {1280, 720}}, Screen{"1080p", {1920, 1080}},
                                           Screen{"WidePhone", {2400, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BannerPresses, ABannerTakesATapSoTheGameBeneathDoesNotGetIt) {
    AdFixture f({}, false, {1280, 720});
    // A game button in the top-left corner, under where the banner goes.
    GameObject* canvas = f.engine().createObject("GameCanvas");
    canvas->addComponent<ui::RectTransform>();
    canvas->addComponent<ui::Canvas>();
    GameObject* button = f.engine().createObject("Button", canvas);
    button->addComponent<ui::RectTransform>()->setFixed({0, 1}, {0, 0}, {200, 60});
    button->addComponent<ui::Image>();
    int clicks = 0;
    button->addComponent<ui::Button>()->addListener([&] { ++clicks; });
    f.frame();
    // Shows that the button does take a tap at this point. The banner will cover y from about 687
    // to 720, so the same point lies on it later, and the unchanged count then comes from the
    // banner and not from a missed button.
    f.tapAt({20, 710});
    EXPECT_EQ(clicks, 1);
    ADManager::ShowBannerTop_Left();
    ASSERT_TRUE(f.runUntil([&] { return f.state().bannerTop_Left->view() != nullptr; }));
    f.tapAt({20, 710});
    EXPECT_EQ(clicks, 1);
    f.tapAt({20, 600});  // below the banner's 33 pixels
    EXPECT_EQ(clicks, 1) << "outside the game button too";
}

// ---------------------------------------------------------------- interstitial

int delayFrames() { return int(std::lround(shippedAdSettings().closeDelay * 60.0f)); }

TEST(InterstitialScreen, CoversTheScreenAndItsCloseButtonComesAfterTheDelay) {
    AdFixture f({}, true, {1280, 720});
    ASSERT_TRUE(f.runUntil([&] { return f.state().interstitial && f.state().interstitial->isLoaded(); }));
    // Capturing starts before the ad is shown, because the line looked for is written during the
    // call.
    LogCapture log;
    ADManager::ShowInterstitial();
    GameObject* ad = f.screens().fullScreen();
    ASSERT_TRUE(ad);
    EXPECT_TRUE(log.contains("house ad shown: interstitial"));
    EXPECT_EQ(ad->path(), "HouseAds/FullScreen/Interstitial");
    ui::Rect r = screenRectOf(f.engine(), ad);
    EXPECT_EQ(r.min, glm::vec2(0, 0));
    EXPECT_EQ(r.max, glm::vec2(1280, 720));
    EXPECT_FALSE(f.fullScreenPart("Headline")->getComponent<ui::Text>()->text.empty());
    EXPECT_GT(f.fullScreenPart("Picture")->children().size(), 3u);

    // Stops one frame short of the delay. A sixtieth of a second is left, which the label rounds
    // up to 1.
    f.frames(delayFrames() - 1);
    EXPECT_FALSE(active(f.fullScreenPart("Close")));
    EXPECT_EQ(f.fullScreenPart("CloseIn")->getComponent<ui::Text>()->text, "Close in 1");
    // A tap where the button will be does nothing yet.
    f.tapAt({1280 - 30, 720 - 30});
    EXPECT_TRUE(f.screens().fullScreenShowing());
    f.frame();
    ASSERT_TRUE(active(f.fullScreenPart("Close")));
    EXPECT_EQ(f.fullScreenPart("CloseIn")->getComponent<ui::Text>()->text, "");
    // The tap closes the ad without a frame in between. Its object is looked for only after the
    // next frame, when it has left the scene.
    f.tap(*f.fullScreenPart("Close"));
    EXPECT_FALSE(f.screens().fullScreenShowing());
    EXPECT_TRUE(log.contains("house ad closed: interstitial, finished"));
    f.frame();
    EXPECT_FALSE(f.engine().findByPath("HouseAds/FullScreen/Interstitial"));
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: with a ending
// at x = 100 and b starting there, 100 < 100 is false.
bool overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Every shipped creative, on a 16:9 screen and on a wide phone: the picture
// and the words beside it (headline, body, action plate) keep apart and stay
// on screen.
class InterstitialLayout : public ::testing::TestWithParam<Screen> {};

TEST_P(InterstitialLayout, PictureAndWordsKeepApartForEveryCreative) {
    const glm::ivec2 size = GetParam().size;
    AdFixture f({}, true, size);
    LogCapture log;
    std::set<std::string> seen;
    // Which creative comes next is up to the network, so the loop runs until three different ones
    // have been seen and gives up after eight shows.
    for (int show = 0; show < 8 && seen.size() < 3; ++show) {
        ASSERT_TRUE(f.runUntil([&] { return f.state().interstitial && f.state().interstitial->isLoaded(); }));
        log.clear();
        ADManager::ShowInterstitial();
        // The log line differs from creative to creative, so the set counts each one once however
        // often it comes up.
        for (const auto& e : log.entries())
            if (e.text.find("house ad shown: interstitial") != std::string::npos) seen.insert(e.text);
        const ui::Rect screen{{0, 0}, glm::vec2(size)};
        const ui::Rect pic = screenRectOf(f.engine(), f.fullScreenPart("Picture"));
        for (const char* part : {"Headline", "Body", "Action"}) {
            const ui::Rect r = screenRectOf(f.engine(), f.fullScreenPart(part));
            EXPECT_FALSE(overlap(pic, r)) << part << " over the picture, show " << show;
            EXPECT_GE(r.min.x, screen.min.x) << part;
            EXPECT_LE(r.max.x, screen.max.x) << part;
        }
        EXPECT_GE(pic.min.x, 0.0f);
        // One frame past the delay, the close button is up and Escape is accepted.
        f.frames(delayFrames() + 1);
        f.engine().input().keyDown("Escape");
        f.frame();
        // Released and given a frame, so that Escape in the next round is a new press and not one
        // still held.
        f.engine().input().keyUp("Escape");
        f.frame();
        // Fatal, because the next round cannot show an ad while this one still covers the screen.
        ASSERT_FALSE(f.screens().fullScreenShowing());
    }
    EXPECT_EQ(seen.size(), 3u) << "every shipped creative was shown";
}

INSTANTIATE_TEST_SUITE_P(Screens, InterstitialLayout,
                         ::testing::Values(Screen{"hd720", {1280, 720}}, Screen{"hd1080", {1920, 1080}},
                                           Screen{"widePhone", {2400, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

// One way of closing the ad. The pointer counts only when key is null.
struct CloseInput {
    const char* name;
    const char* key;  // null: a tap with this pointer
    int pointer;
};
void PrintTo(const CloseInput& c, std::ostream* os) { *os << c.name; }

class InterstitialClose : public ::testing::TestWithParam<CloseInput> {};

TEST_P(InterstitialClose, ClosesOnlyOnceTheButtonShows) {
    const CloseInput c = GetParam();
    AdFixture f({}, true, {1280, 720});
    ASSERT_TRUE(f.runUntil([&] { return f.state().interstitial && f.state().interstitial->isLoaded(); }));
    ADManager::ShowInterstitial();
    // Either branch runs exactly one frame, which the count below relies on. A key is read during
    // a frame, so it is held through one; a tap is handled at once and the frame follows it.
    auto press = [&] {
        if (c.key) {
            f.engine().input().keyDown(c.key);
            f.frame();
            f.engine().input().keyUp(c.key);
        } else {
            // The point (1240, 680) is in the top right corner, where the close button comes up.
            f.tapAt({1280 - 40, 720 - 40}, c.pointer);
            f.frame();
        }
    };
    // With a delay of 300 frames, 299 run here and the first press runs the 300th. The button
    // comes up on that frame, yet the press is ignored; the second press closes the ad.
    f.frames(delayFrames() - 1);
    press();  // the frame on which the button comes up still ignores it
    EXPECT_TRUE(f.screens().fullScreenShowing());
    ASSERT_TRUE(active(f.fullScreenPart("Close")));
    press();
    EXPECT_FALSE(f.screens().fullScreenShowing());
    // A shown interstitial is used up, so it no longer counts as loaded.
    EXPECT_FALSE(f.state().interstitial->isLoaded());
}

INSTANTIATE_TEST_SUITE_P(Inputs, InterstitialClose,
                         ::testing::Values(CloseInput{"Mouse", nullptr, ui::kMousePointerId},
                                           CloseInput{"Finger", nullptr, 0},
                                           CloseInput{"Escape", "Escape", 0},
                                           CloseInput{"Enter", "Return", 0}, CloseInput{"PadA", "pad_a", 0},
                                           CloseInput{"PadB", "pad_b", 0},
                                           CloseInput{"PadStart", "pad_start", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InterstitialInput, TheGameSeesNoKeysWhileItShowsAndAgainAfterwards) {
    AdFixture f;
    ASSERT_TRUE(f.runUntil([&] { return f.state().interstitial && f.state().interstitial->isLoaded(); }));
    Input& in = f.engine().input();
    in.keyDown("J");  // held from before the ad
    f.frame();
    ASSERT_TRUE(in.getButton("Punch"));
    ADManager::ShowInterstitial();
    // No frame has run since the call: the input is cut off as soon as the ad shows, even for a
    // key that was already down.
    EXPECT_FALSE(in.getButton("Punch"));
    // A key first pressed during the ad must not reach the game either, whether as a new press or
    // as a held one.
    in.keyDown("Space");
    f.frame();
    EXPECT_FALSE(in.getButtonDown("Dodge"));
    EXPECT_FALSE(in.getButton("Dodge"));
    EXPECT_EQ(in.getAxis("Horizontal"), 0.0f);
    // Released while the ad still shows, so that the Space press at the end is a new one.
    in.keyUp("Space");
    f.frames(delayFrames());
    in.keyDown("Escape");
    f.frame();
    EXPECT_FALSE(f.screens().fullScreenShowing());
    EXPECT_FALSE(in.getKeyDown("Escape")) << "the press that closed the ad is not the game's";
    in.keyUp("Escape");
    f.frame();
    // J has been down since before the ad and was not let go, so its button is back without
    // another press.
    EXPECT_TRUE(in.getButton("Punch")) << "a key still held counts again";
    in.keyDown("Space");
    f.frame();
    EXPECT_TRUE(in.getButtonDown("Dodge"));
}

TEST(InterstitialTime, RunsOnRealTimeAndLeavesTheTimeScaleAsItWas) {
    // A time scale of 0 is a paused game. The close button has to come after the same number of
    // frames as at 1, or an ad shown over a pause could not be closed.
    for (float scale : {0.0f, 1.0f}) {
        AdFixture f;
        ASSERT_TRUE(f.runUntil([&] { return f.state().interstitial && f.state().interstitial->isLoaded(); }));
        // Set once the ad has loaded, so only the showing runs under this scale.
        f.engine().time().timeScale = scale;
        ADManager::ShowInterstitial();
        f.frames(delayFrames());
        ASSERT_TRUE(active(f.fullScreenPart("Close"))) << "time scale " << scale;
        f.tap(*f.fullScreenPart("Close"));
        f.frame();
        EXPECT_EQ(f.engine().time().timeScale, scale);
    }
}

// ---------------------------------------------------------------- video

struct VideoRun {
    // Held by reference, so the fixture has to outlive the run.
    AdFixture& f;
    std::vector<ads::ShowResult> results;
    explicit VideoRun(AdFixture& fixture) : f(fixture) {
        // A placement becomes ready some frames after the service is initialised, and showing it
        // earlier would report Failed.
        f.network().videoService().initialize("test-game");
        EXPECT_TRUE(f.runUntil([&] { return f.network().videoService().isReady("rewardedVideo"); }));
        // The callback keeps a pointer to this object, so a VideoRun must stay where it is while
        // its video plays. Each result is stored, which lets tests check that exactly one came.
        f.network().videoService().show("rewardedVideo", [this](ads::ShowResult r) { results.push_back(r); });
    }
    std::string seconds() { return f.fullScreenPart("Countdown/Seconds")->getComponent<ui::Text>()->text; }
    float progress() { return f.fullScreenPart("Track/Progress")->getComponent<ui::Image>()->fillAmount(); }
};

TEST(VideoScreen, CountsDownShowsSkipAfterItsDelayAndFinishesAtItsLength) {
    AdFixture f({}, false, {1280, 720});
    VideoRun v(f);
    ASSERT_TRUE(f.screens().fullScreen());
    EXPECT_EQ(f.screens().fullScreen()->path(), "HouseAds/FullScreen/Video");
    EXPECT_EQ(v.seconds(), "5");
    EXPECT_FALSE(active(f.fullScreenPart("Skip")));
    // After 59 frames about 4.02 of the 5 seconds are left, and the label rounds up to 5. Frame 60
    // leaves 4, fills a fifth of the bar and brings up the skip button.
    f.frames(59);
    EXPECT_EQ(v.seconds(), "5");
    EXPECT_FALSE(active(f.fullScreenPart("Skip")));
    f.frame();
    EXPECT_EQ(v.seconds(), "4");
    EXPECT_TRUE(active(f.fullScreenPart("Skip")));
    EXPECT_NEAR(v.progress(), 0.2f, 1e-3f);
    // Together with the 60 frames above this makes 299 of the video's 300, so a sixtieth of a
    // second is left and the label says 1. The next frame ends it.
    f.frames(300 - 60 - 1);
    EXPECT_TRUE(f.screens().fullScreenShowing());
    EXPECT_EQ(v.seconds(), "1");
    EXPECT_TRUE(v.results.empty());
    f.frame();
    EXPECT_FALSE(f.screens().fullScreenShowing());
    ASSERT_EQ(v.results.size(), 1u);
    EXPECT_EQ(v.results[0], ads::ShowResult::Finished);
}

TEST(VideoScreen, SkipByButtonOrKeyReportsSkipped) {
    // The empty entry takes the branch that taps the skip button; the other two are keys.
    for (const char* key : {"", "Escape", "pad_b"}) {
        AdFixture f({}, false, {1280, 720});
        VideoRun v(f);
        f.frames(60);
        ASSERT_TRUE(active(f.fullScreenPart("Skip")));
        if (*key) {
            // A key is read during a frame and so needs one, while the tap in the other branch
            // acts at once.
            f.engine().input().keyDown(key);
            f.frame();
        } else {
            f.tap(*f.fullScreenPart("Skip"));
        }
        EXPECT_FALSE(f.screens().fullScreenShowing()) << key;
        ASSERT_EQ(v.results.size(), 1u);
        EXPECT_EQ(v.results[0], ads::ShowResult::Skipped);
    }
}

TEST(VideoScreen, ABrokenVideoShowsItsErrorAndReportsFailed) {
    // Only playback is made to fail. Loading still works, so the video becomes ready and starts as
    // usual.
    AdFixture f([](ads::AdSettings& s) { s.playbackFailureRate = 1.0f; }, false, {1280, 720});
    VideoRun v(f);
    // The break comes on frame 60, one second in. Until then the picture shows as in a good video.
    f.frames(59);
    EXPECT_FALSE(active(f.fullScreenPart("Error")));
    EXPECT_TRUE(active(f.fullScreenPart("Stage/Picture")));
    f.frame();
    EXPECT_TRUE(active(f.fullScreenPart("Error")));
    EXPECT_FALSE(active(f.fullScreenPart("Stage/Picture")));
    // The result waits for the error card to go. The card stays 90 frames, so Failed arrives on
    // frame 150 and not when the video breaks.
    EXPECT_TRUE(v.results.empty());
    f.frames(89);
    EXPECT_TRUE(f.screens().fullScreenShowing());
    f.frame();
    EXPECT_FALSE(f.screens().fullScreenShowing());
    ASSERT_EQ(v.results.size(), 1u);
    EXPECT_EQ(v.results[0], ads::ShowResult::Failed);
}

TEST(VideoScreen, ShowingAPlacementThatIsNotReadyReportsFailedOnTheNextFrame) {
    AdFixture f({}, false);
    std::vector<ads::ShowResult> results;
    // The service was not initialised, so the placement cannot be ready. The callback still comes,
    // but on the next frame and not from inside show, so callers can finish their own work first.
    f.network().videoService().show("rewardedVideo", [&](ads::ShowResult r) { results.push_back(r); });
    EXPECT_TRUE(results.empty());
    f.frame();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], ads::ShowResult::Failed);
    EXPECT_FALSE(f.screens().fullScreenShowing());
}

}  // namespace
}  // namespace rh::test
