// The OPTIONS panel of the main menu, played through its buttons: every
// option is kept across a relaunch of the game on the same data folder, and
// a key rebound there drives the fighter in the next fight.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>

#include "MenuHost.h"
#include "fighters/BlowLog.h"
#include "match/FKManage.h"
#include "platform/render/DisplayControl.h"

namespace rh::test {
namespace {

using namespace menu;
const std::string kOptions = kUi + "options_panel/";
const std::string kControls = kOptions + "controls_page/";
const std::string kVideo = kOptions + "video_page/";

// A data folder that outlives one launch of the game.
struct DataFolder {
    // Unlike the folder a MenuHost makes for itself, this one belongs to the test, so several
    // hosts can be started on it in turn. It must be declared before those hosts, since it is
    // deleted when it goes out of scope.
    DataFolder() {
        static std::atomic<int> n{0};
        path = std::filesystem::temp_directory_path() /
               ("rh_options_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~DataFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// Goes from the main menu through the settings screen to the options, which open on the video
// page. Each click is followed by a frame so that the next screen is up before it is used.
void openOptions(MenuHost& m) {
    m.frames(2);
    ASSERT_TRUE(m.click(kColumn + "settings_btn"));
    m.frames(1);
    ASSERT_TRUE(m.click(kSettings + "/options_btn"));
    m.frames(1);
    ASSERT_TRUE(m.active(kUi + "options_panel"));
    ASSERT_TRUE(m.active(kUi + "options_panel/video_page"));
}

void openControls(MenuHost& m) {
    openOptions(m);
    ASSERT_TRUE(m.click(kOptions + "controls_tab"));
    m.frames(1);
    ASSERT_TRUE(m.active(kUi + "options_panel/controls_page"));
}

// The row number is also the suffix of the row's buttons, so row 4 is key_btn4 for the keyboard
// and pad_btn4 for the pad.
constexpr int kPunchRow = 4;

std::string keyLabel(MenuHost& m, int row) {
    return m.text(kControls + "key_btn" + std::to_string(row) + "/Label");
}

// Presses `key` in a fight and counts the local fighter's blows.
int blowsAfterPressing(MenuHost& fight, const std::string& key) {
    auto* manager = fight.engine().findObjectOfType<FKManage>(true);
    EXPECT_NE(manager, nullptr);
    // -1 fails both kinds of check made by the callers, "exactly 0" and "at least 1", so a missing
    // manager cannot pass for a key that does nothing.
    if (!manager) return -1;
    BlowLog log;
    // The engine is handed a pointer to a local log, so it has to be taken back before this
    // function returns. A new log for each call keeps the blows of one key out of the count of the
    // next.
    fight.engine().setService<BlowLog>(&log);
    fight.tap(key);
    // Gives the fighter time to carry out the blow after the tap.
    fight.frames(80);
    fight.engine().setService<BlowLog>(nullptr);
    return log.of(manager->LocalPlayer.get()).thrown;
}

void runUntilTheBell(MenuHost& fight) {
    auto* manager = fight.engine().findObjectOfType<FKManage>(true);
    ASSERT_NE(manager, nullptr);
    // Waits for the round to start, for at most 900 frames, so a fight that never begins fails the
    // test instead of hanging it.
    for (int i = 0; i < 900 && !manager->RoundStarted; ++i) fight.frames(1);
    ASSERT_TRUE(manager->RoundStarted) << "the fight never started";
    fight.frames(20);
}

TEST(Options, PunchReboundToUPunchesWithUAndNotJAfterARelaunch) {
    DataFolder data;
    {
        // The inner scope closes the first game before the second one opens the same folder, so
        // the new binding can only reach the fight through what was saved on disk.
        MenuHost menu(data.path);
        menu.boot("main_menu");
        openControls(menu);
        EXPECT_EQ(keyLabel(menu, kPunchRow), "J");
        ASSERT_TRUE(menu.click(kControls + "key_btn4"));
        menu.frames(1);
        // The row shows "..." while it listens, and the next key pressed becomes the binding.
        EXPECT_EQ(keyLabel(menu, kPunchRow), "...");
        menu.tap("U");
        EXPECT_EQ(keyLabel(menu, kPunchRow), "U");
        EXPECT_EQ(menu.text(kOptions + "options_message"), "PUNCH is now U");
        // The press that was bound closed nothing and moved nothing.
        EXPECT_TRUE(menu.active(kUi + "options_panel"));
    }
    MenuHost fight(data.path);
    fight.boot("OfflineFight");
    runUntilTheBell(fight);
    // The old key is tried first: it must throw nothing now that punch has moved to U.
    EXPECT_EQ(blowsAfterPressing(fight, "J"), 0) << "J still punches";
    EXPECT_GE(blowsAfterPressing(fight, "U"), 1) << "U does not punch";
}

// The steps build on each other. Punch takes K and kick gets J in exchange, so no key serves two
// actions; the refused F11 and the cancelled Escape must then both leave punch on K, and the reset
// at the end restores both rows and the pad button.
TEST(Options, AKeyOfAnotherActionIsSwappedAndAKeptKeyRefused) {
    MenuHost m;
    m.boot("main_menu");
    openControls(m);
    constexpr int kKickRow = 5;
    ASSERT_TRUE(m.click(kControls + "key_btn4"));
    m.frames(1);
    m.tap("K");
    EXPECT_EQ(keyLabel(m, kPunchRow), "K");
    EXPECT_EQ(keyLabel(m, kKickRow), "J");
    EXPECT_EQ(m.text(kOptions + "options_message"), "PUNCH is now K; KICK took J");

    ASSERT_TRUE(m.click(kControls + "key_btn4"));
    m.frames(1);
    m.tap("F11");
    EXPECT_EQ(keyLabel(m, kPunchRow), "K");
    EXPECT_EQ(m.text(kOptions + "options_message"), "F11 is kept for the game (full screen, screenshots)");

    // Escape gives up listening and leaves the panel open.
    ASSERT_TRUE(m.click(kControls + "key_btn4"));
    m.frames(1);
    m.tap("Escape");
    EXPECT_EQ(keyLabel(m, kPunchRow), "K");
    EXPECT_TRUE(m.active(kUi + "options_panel"));

    // The pad column takes pad buttons only.
    ASSERT_TRUE(m.click(kControls + "pad_btn4"));
    m.frames(1);
    m.tap("pad_y");
    EXPECT_EQ(m.text(kControls + "pad_btn4/Label"), "Y");

    ASSERT_TRUE(m.click(kControls + "reset_controls_btn"));
    m.frames(1);
    EXPECT_EQ(keyLabel(m, kPunchRow), "J");
    EXPECT_EQ(keyLabel(m, kKickRow), "K");
    EXPECT_EQ(m.text(kControls + "pad_btn4/Label"), "X");
    // A row can hold two keys, and its label lists both.
    EXPECT_EQ(keyLabel(m, 2), "LEFT / A");
}

// Three launches share one folder. The first changes the settings through the panel, the second
// must start with them, and the third gives a window size of its own.
TEST(Options, VideoChoicesAreAppliedAtOnceAndAtTheNextLaunchUnlessTheCommandLineSaysOtherwise) {
    DataFolder data;
    {
        MenuHost m(data.path);
        m.boot("main_menu");
        openOptions(m);
        auto* display = m.engine().service<DisplayControl>();
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(m.text(kVideo + "display_btn/Label"), "WINDOW");
        ASSERT_TRUE(m.click(kVideo + "display_btn"));
        m.frames(1);
        EXPECT_TRUE(display->current().fullscreen);
        EXPECT_EQ(m.text(kVideo + "display_btn/Label"), "FULL SCREEN");
        // MenuHost opens at 1920x1080, the largest size offered: one step down.
        ASSERT_TRUE(m.click(kVideo + "resolution_prev"));
        m.frames(1);
        EXPECT_EQ(display->current().size, glm::ivec2(1600, 900));
        EXPECT_EQ(m.text(kVideo + "resolution_label"), "1600 x 900");
        ASSERT_TRUE(m.click(kVideo + "vsync_btn"));
        m.frames(1);
        EXPECT_FALSE(display->current().vsync);
        EXPECT_EQ(m.text(kVideo + "vsync_btn/Label"), "OFF");
    }
    {
        MenuHost again(data.path);
        again.boot("main_menu");
        // MenuHost passes its 1920x1080 without marking the size as given, so the saved 1600x900
        // wins here.
        const VideoSettings v = again.host().launchVideo();
        EXPECT_TRUE(v.fullscreen);
        EXPECT_EQ(v.size, glm::ivec2(1600, 900));
        EXPECT_FALSE(v.vsync);
        EXPECT_EQ(again.engine().service<DisplayControl>()->current(), v);
    }
    app::AppOptions o;
    o.headless = true;
    o.scene = "main_menu";
    o.dataDir = data.path.string();
    o.width = 1024;
    o.height = 768;
    // This flag makes the size count as a command-line choice, which overrides the saved one. Only
    // the size is overridden: full screen was not given, so it still comes from the saved
    // settings.
    o.sizeGiven = true;
    app::GameHost flags(o);
    std::string err;
    ASSERT_TRUE(flags.boot(err)) << err;
    EXPECT_EQ(flags.launchVideo().size, glm::ivec2(1024, 768));
    EXPECT_TRUE(flags.launchVideo().fullscreen);
}

}  // namespace
}  // namespace rh::test
