// The main menu's intro: it runs on the first menu of a launch, moves the
// camera round the showroom with its subtitle lines, can be skipped by the
// skip button, Escape or a pad, and its end shows the main panel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "../RowName.h"
#include "MenuHost.h"
#include "common/PrefKeys.h"
#include "cutscenes/TimelineManager.h"
#include "platform/core/Log.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/ui/Image.h"

namespace rh::test {
namespace {

using namespace menu;

// Turns seconds into frame counts for the checks below: 3 * kFps frames are 3 s of play.
constexpr int kFps = 60;
const std::string kSubtitles = "intro_ui/Subtitles";
const std::string kSkip = "intro_ui/skip_button";

class Intro : public ::testing::Test {
protected:
    void open(int timeLine) {
        m.boot("main_menu", [&](PrefStore& p) { p.setInt(prefkeys::kTimeLine, timeLine); });
        m.frames(1);
    }
    // The intro flies the camera on its rig; the rig's own framing of the
    // panels comes on top.
    glm::vec3 camera() { return m.find("CameraRig/Main Camera")->transform().localPosition; }
    MenuHost m;
};

// Samples the intro on its way: with the frame run by open(), the three subtitle checks fall on
// frames 61, 181 and 361, about 1, 3 and 6 s in.
TEST_F(Intro, TheFirstMenuOfALaunchRunsIt) {
    open(1);
    EXPECT_FALSE(m.active(kMainPanel)) << "the intro ends by showing the main panel";
    EXPECT_TRUE(m.active("IntroShot"));
    EXPECT_TRUE(m.active(kSkip));
    EXPECT_TRUE(m.active(kSubtitles));
    auto* manager = TimelineManager::Instance(m.engine());
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->cutscenePlayer, nullptr);
    EXPECT_TRUE(manager->cutscenePlayer->isPlaying());
    const glm::vec3 start = camera();
    m.frames(kFps);
    EXPECT_EQ(m.text(kSubtitles), "Welcome to the Roundhouse.");
    EXPECT_GT(glm::distance(camera(), start), 0.1f) << "the camera moves";
    m.frames(2 * kFps);
    EXPECT_EQ(m.text(kSubtitles), "Pick your fighter. Earn your cash.");
    m.frames(3 * kFps);
    EXPECT_EQ(m.text(kSubtitles), "Ten fighters stand between you and the belt.");
    EXPECT_FALSE(m.active(kMainPanel));
    // Brings the total to 1 + 60 + 120 + 180 + 62 = 423 frames, just past the 420 that 7 s take.
    m.frames(kFps + 2);
    EXPECT_TRUE(m.active(kMainPanel)) << "shown at the end of the 7 s intro";
    EXPECT_FALSE(m.active("IntroShot"));
    EXPECT_FALSE(m.active(kSkip));
    EXPECT_FALSE(m.active(kSubtitles));
    // It settles on the menu's own view.
    EXPECT_NEAR(camera().x, -1.15f, 1e-3f);
    EXPECT_NEAR(camera().z, 2.75f, 1e-3f);
}

TEST_F(Intro, AnyOtherTimeLineValueShowsTheMainPanelAtOnce) {
    for (int value : {0, 2, -1}) {
        // A new host for each value, so each one meets the first menu of its own launch.
        MenuHost other;
        other.boot("main_menu", [&](PrefStore& p) { p.setInt(prefkeys::kTimeLine, value); });
        other.frames(1);
        EXPECT_TRUE(other.active(kMainPanel)) << value;
        EXPECT_FALSE(other.active("IntroShot")) << value;
    }
}

struct SkipCase {
    const char* what;
    std::string how;  // "click" or a key
};
void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.what; }

class Skipping : public Intro, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(Skipping, EndsTheIntroAtOnceAndShowsTheMainPanel) {
    open(1);
    m.frames(kFps);
    // The word "click" presses the button with the pointer; other values are handed to tap() as
    // key names.
    if (GetParam().how == "click")
        ASSERT_TRUE(m.click(kSkip));
    else
        m.tap(GetParam().how);
    // The last 0.1 s of the intro still plays.
    m.frames(kFps / 10 + 2);
    // Little more than 1 s of the 7 s has run, so the panel is up because of the skip and not
    // because the intro ran out.
    EXPECT_TRUE(m.active(kMainPanel));
    EXPECT_FALSE(m.active(kSkip));
    EXPECT_FALSE(m.active(kSubtitles));
    EXPECT_NEAR(camera().x, -1.15f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Ways, Skipping,
                         ::testing::Values(SkipCase{"skip_button", "click"}, SkipCase{"escape", "Escape"},
                                           SkipCase{"pad_back", "pad_back"},
                                           SkipCase{"keyboard_submit", "Return"},
                                           SkipCase{"pad_submit", "pad_start"}),
                         [](const auto& info) { return std::string(info.param.what); });

// The skip brings the bars out once: their fill only falls from the skip to
// the end of the intro, with no jump back when the intro's end asks again.
TEST_F(Intro, SkippingSlidesTheBarsOutOnce) {
    open(1);
    m.frames(kFps);
    auto* top = m.get<ui::Image>("intro_ui/bars/TopBar");
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(m.click(kSkip));
    float last = top->fillAmount();
    for (int i = 0; i < kFps; ++i) {
        m.frames(1);
        EXPECT_LE(top->fillAmount(), last + 1e-6f) << "frame " << i << " after the skip";
        last = top->fillAmount();
    }
    EXPECT_EQ(last, 0.0f) << "the bars are out";
    EXPECT_TRUE(m.active(kMainPanel));
}

// A missing or broken intro timeline: one error naming the file and the
// field, and the menu opens on its main panel without the intro.
struct BrokenIntro {
    const char* name;
    const char* text;  // null: no file
};
void PrintTo(const BrokenIntro& c, std::ostream* os) { *os << c.name; }

class IntroTimeline : public ::testing::TestWithParam<BrokenIntro> {
protected:
    void SetUp() override {
        assets = std::filesystem::temp_directory_path() / ("rh_intro_assets_" + std::to_string(::getpid()));
        std::filesystem::remove_all(assets);
        std::filesystem::create_directories(assets / "timelines");
        const std::filesystem::path shipped = RH_ASSET_DIR;
        for (auto& e : std::filesystem::directory_iterator(shipped))
            if (e.path().filename() != "timelines")
                std::filesystem::create_directory_symlink(e.path(), assets / e.path().filename());
        for (auto& e : std::filesystem::directory_iterator(shipped / "timelines"))
            if (e.path().filename() != "Intro.json")
                std::filesystem::create_symlink(e.path(), assets / "timelines" / e.path().filename());
        if (GetParam().text) std::ofstream(assets / "timelines" / "Intro.json") << GetParam().text;
    }
    void TearDown() override { std::filesystem::remove_all(assets); }
    std::filesystem::path assets;
};

TEST_P(IntroTimeline, IsOneErrorAndTheMenuOpensWithoutIt) {
    LogCapture log;
    MenuHost m;
    m.assetDir = assets.string();
    m.boot("main_menu", [&](PrefStore& p) { p.setInt(prefkeys::kTimeLine, 1); });
    m.frames(2);
    int errors = 0;
    for (auto& e : log.entries())
        if (e.level == LogLevel::Error) {
            ++errors;
            EXPECT_NE(e.text.find("Intro.json"), std::string::npos) << e.text;
            EXPECT_NE(e.text.find("field 'Custscens'"), std::string::npos) << e.text;
        }
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(m.active(kMainPanel)) << "the intro is skipped";
    EXPECT_FALSE(m.active("IntroShot"));
    EXPECT_FALSE(m.host().failed()) << m.host().error();
    ASSERT_TRUE(m.click(kColumn + "ladder_btn")) << "the menu works";
}

INSTANTIATE_TEST_SUITE_P(Files, IntroTimeline,
                         ::testing::Values(BrokenIntro{"Missing", nullptr}, BrokenIntro{"NotJson", "{nope"},
                                           BrokenIntro{"BadField", R"({"duration": "long", "tracks": []})"},
                                           BrokenIntro{"UnknownBarsState", R"({"duration": 7, "tracks": [
    {"type": "animation", "target": "bars", "time": 1, "state": "Wave"}]})"},
                                           BrokenIntro{"UnknownSound", R"({"duration": 7, "tracks": [
    {"type": "audio", "clip": "gong", "time": 0.3}]})"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Writes no kTimeLine value itself: the launch has to leave the one that starts the intro.
TEST_F(Intro, TheSplashLeadsIntoTheIntro) {
    m.boot("");
    ASSERT_TRUE(m.runUntilScene("main_menu", 110));
    m.frames(1);
    EXPECT_TRUE(m.active("IntroShot"));
    EXPECT_FALSE(m.active(kMainPanel));
}

}  // namespace
}  // namespace rh::test
