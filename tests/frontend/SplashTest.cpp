// The start-up scene: the sound and intro reset on every launch, the bar's
// fill by 0.01 a frame, the main menu on the frame it is full, and the
// "initializing" dots every 0.5 seconds; the loading overlay's own dots.
#include <gtest/gtest.h>

#include "MenuHost.h"
#include "common/PrefKeys.h"
#include "frontend/LoadingText.h"
#include "platform/ui/Image.h"

namespace rh::test {
namespace {

TEST(Splash, EveryLaunchResetsTheSoundAndTheIntro) {
    MenuHost m;
    m.boot("", [](PrefStore& p) {
        p.setInt(prefkeys::kSound, 0);
        p.setFloat(prefkeys::kVolume, 0.0f);
        p.setInt(prefkeys::kTimeLine, 0);
    });
    EXPECT_EQ(m.scene(), "Startup") << "build index 0 is the start-up scene";
    m.frames(1);
    EXPECT_EQ(m.prefs().getInt(prefkeys::kSound), 1);
    EXPECT_FLOAT_EQ(m.prefs().getFloat(prefkeys::kVolume), 0.7f);
    EXPECT_EQ(m.prefs().getInt(prefkeys::kTimeLine), 1);
}

TEST(Splash, TheBarFillsAFramesHundredthAndTheMenuOpensWhenItIsFull) {
    MenuHost m;
    m.boot("Startup");
    auto* bar = m.get<ui::Image>("splash_ui/bar/fill");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->fillAmount(), 0.0f) << "the bar starts empty";
    m.frames(1);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.01f);
    m.frames(49);
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 1e-4f);
    // 0.01 added in single precision reaches exactly 1.0 on the 101st frame.
    m.frames(50);
    EXPECT_LT(bar->fillAmount(), 1.0f);
    m.frames(1);
    EXPECT_EQ(m.scene(), "Startup");
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    m.frames(1);
    EXPECT_EQ(m.scene(), "main_menu") << "loaded at the start of the frame after the bar filled";
}

TEST(Splash, TheInitializingTextStepsEveryHalfSecond) {
    MenuHost m;
    m.boot("Startup");
    const std::string text = "splash_ui/init_text";
    // 60 frames a second: a step every 30 frames, from the first frame on.
    struct Step {
        int frame;
        const char* text;
    } steps[] = {{1, "initializing "},       {30, "initializing "},    {31, "initializing ."},
                 {60, "initializing ."},     {61, "initializing . ."}, {91, "initializing . . ."},
                 {100, "initializing . . ."}};
    int at = 0;
    for (const Step& s : steps) {
        m.frames(s.frame - at);
        at = s.frame;
        EXPECT_EQ(m.text(text), s.text) << "frame " << s.frame;
    }
}

TEST(LoadingText, TwelveStepsInFourShapes) {
    const char* expected[] = {"Loading ", "Loading .", "Loading . .", "Loading . . ."};
    for (int step = 1; step <= frontend::kLoadingTextSteps; ++step)
        EXPECT_EQ(frontend::loadingTextStep("Loading", step), expected[(step - 1) % 4]) << step;
}

}  // namespace
}  // namespace rh::test
