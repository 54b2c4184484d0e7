// Leaving the main menu (ladder, random fight, practice and training
// through the background loader), Escape and the pad's Back as "back" on every screen,
// the web link, and the menu's single instance across scene loads.
#include <gtest/gtest.h>

#include <algorithm>

#include "../RowName.h"
#include "MenuHost.h"
#include "ads/ADManager.h"
#include "common/PrefKeys.h"
#include "frontend/MainMenu.h"
#include "frontend/main_menu.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"

namespace rh::test {
namespace {

using namespace menu;

constexpr int kFps = 60;

class MenuFlow : public ::testing::Test {
protected:
    // Resets the ad state before the boot because it is reached through static calls and would
    // otherwise carry over from the previous test in the process. The time line is set to 0 before
    // the test's own preset runs, so a preset that writes the same key wins. The single frame at
    // the end lets the menu run once before a test presses anything.
    void open(const MenuHost::Preset& preset = {}) {
        ADManager::ResetState();
        m.boot("main_menu", [&](PrefStore& p) {
            p.setInt(prefkeys::kTimeLine, 0);
            if (preset) preset(p);
        });
        m.frames(1);
    }
    MenuHost m;
};

TEST_F(MenuFlow, LadderChoosesLevelModeAndOpensTheLevelsTwoSecondsLater) {
    open();
    ASSERT_TRUE(m.click(kColumn + "ladder_btn"));
    EXPECT_EQ(m.prefs().getInt(prefkeys::kSelectEnemyMod), 1);
    EXPECT_TRUE(m.active(kUi + "loading_panel"));
    EXPECT_EQ(m.text(kUi + "loading_panel/loading_text"), "Loading ");
    // The click itself runs no frame, so the wait is counted from here: after 119 frames, one
    // short of two seconds at 60 a second, the menu must still be the scene. Two more frames make
    // 121 and allow one frame of slack for the switch.
    m.frames(2 * kFps - 1);
    EXPECT_EQ(m.scene(), "main_menu");
    m.frames(2);
    EXPECT_EQ(m.scene(), "LevelSelection");
}

// Keys and pads pass the loading overlay no more than a finger does: a move
// and a press during the ladder's wait reach no button beneath it.
struct BeneathCase {
    const char* name;
    const char* move;
    const char* press;
};
void PrintTo(const BeneathCase& c, std::ostream* os) { *os << c.name; }

class OverlayOverTheMenu : public MenuFlow, public ::testing::WithParamInterface<BeneathCase> {};

TEST_P(OverlayOverTheMenu, TakesTheKeysOfTheWait) {
    // The reward is preset to 250, a value that random mode would replace with 1000, so finding it
    // unchanged at the end shows that the random button was never pressed.
    open([](PrefStore& p) { p.setInt(prefkeys::kReward, 250); });
    ASSERT_TRUE(m.click(kColumn + "ladder_btn"));
    // The whole input sequence has to fit inside the ladder's wait. These 20 frames, three moves,
    // one press and Escape at two frames a tap come to 30 frames, well short of the 120 that the
    // wait lasts.
    m.frames(kFps / 3);
    for (int i = 0; i < 3; ++i) m.tap(GetParam().move);
    m.tap(GetParam().press);
    m.tap("Escape");
    ASSERT_TRUE(m.runUntilScene("LevelSelection", 2 * kFps)) << m.scene();
    EXPECT_EQ(m.prefs().getInt(prefkeys::kSelectEnemyMod), 1) << "level mode, as LADDER chose";
    EXPECT_EQ(m.prefs().getInt(prefkeys::kReward), 250) << "no random fight was chosen beneath";
}

INSTANTIATE_TEST_SUITE_P(Inputs, OverlayOverTheMenu,
                         ::testing::Values(BeneathCase{"Keyboard", "Down", "Return"},
                                           BeneathCase{"Pad", "pad_dpdown", "pad_a"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuFlow, RandomFightChoosesRandomModeWithItsAdMomentAndOpensTheFight) {
    // Starts in level mode (1), so that reading 0 after the click proves the button wrote the mode
    // rather than the store having held it already.
    open([](PrefStore& p) { p.setInt(prefkeys::kSelectEnemyMod, 1); });
    ASSERT_NE(ADManager::State().bannerTop_Left, nullptr) << "the run's ad manager shows the top banners";
    ASSERT_TRUE(m.click(kColumn + "random_btn"));
    EXPECT_EQ(m.prefs().getInt(prefkeys::kSelectEnemyMod), 0);
    // The banner objects stay reachable after they are destroyed, so the test reads their state
    // instead of expecting null pointers. Both top banners must be gone and the smart banner live
    // as soon as the click returns, before a further frame runs.
    EXPECT_EQ(ADManager::State().bannerTop_Left->state(), ads::AdState::Destroyed);
    EXPECT_EQ(ADManager::State().bannerTop_Right->state(), ads::AdState::Destroyed);
    ASSERT_NE(ADManager::State().bannerSmart, nullptr);
    EXPECT_NE(ADManager::State().bannerSmart->state(), ads::AdState::Destroyed);
    ASSERT_TRUE(m.runUntilScene("OfflineFight", 2 * kFps + 2));
    EXPECT_EQ(m.prefs().getInt(prefkeys::kReward), 1000) << "random mode pays 1000";
}

// The expected texts follow progress divided by 0.9, rounded to a whole percentage and held
// between 0 and 100. For example 0.4455 / 0.9 is 49.5%, shown as 50, while 0.894 / 0.9 is 99.3%,
// shown as 99. A progress of 1.0 would give 111% and is held at 100, and -0.1 is held at 0.
TEST(BackgroundLoader, PercentageOfTheLoadProgress) {
    struct Case {
        float progress;
        const char* text;
    } cases[] = {{0.0f, "Loading 0%"},      {0.45f, "Loading 50%"},  {0.4455f, "Loading 50%"},
                 {0.8955f, "Loading 100%"}, {0.894f, "Loading 99%"}, {0.9f, "Loading 100%"},
                 {1.0f, "Loading 100%"},    {-0.1f, "Loading 0%"}};
    for (const Case& c : cases) EXPECT_EQ(MainMenu::progressText(c.progress), c.text) << c.progress;
}

// TRAINING stands beside PRACTICE: the arrows and the d-pad reach it from
// the buttons around it and go on from it, and Enter opens the training room
// (as a click or a tap does, below).
TEST_F(MenuFlow, TrainingBesidePracticeIsReachedByKeysAndPad) {
    open();
    auto* events = ui::EventSystem::current(m.engine());
    ASSERT_NE(events, nullptr);
    struct Step {
        const char* from;
        const char* key;
        const char* to;
    };
    for (const Step& s :
         {Step{"practice_btn", "Right", "training_btn"}, Step{"training_btn", "Left", "practice_btn"},
          Step{"training_btn", "Down", "online_btn"}, Step{"training_btn", "pad_dpup", "random_btn"},
          Step{"online_btn", "Up", "practice_btn"}}) {
        // Focus is placed by hand before each step, so a wrong move in one row of the table cannot
        // mislead the rows after it.
        events->setFocused(m.find(kColumn + s.from));
        m.tap(s.key);
        ASSERT_NE(events->focused(), nullptr) << s.from << " " << s.key;
        EXPECT_EQ(events->focused()->name(), s.to) << "from " << s.from << " by " << s.key;
    }
    events->setFocused(m.find(kColumn + "training_btn"));
    m.tap("Return");
    EXPECT_TRUE(m.runUntilScene("Training", 300));
}

TEST_F(MenuFlow, TrainingOpensByClickOrTap) {
    open();
    ASSERT_TRUE(m.click(kColumn + "training_btn"));
    EXPECT_TRUE(m.runUntilScene("Training", 300));
}

// Follows one background load from the click to the new scene: first the panels and the starting
// text, then the calls that must be ignored meanwhile, then the percentage frame by frame.
TEST_F(MenuFlow, PracticeLoadsInTheBackgroundWithAPercentageAndLocksQuitAndLinks) {
    open();
    auto* loader = m.engine().findObjectOfType<MainMenu>();
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(m.click(kColumn + "practice_btn"));
    EXPECT_TRUE(m.active(kUi + "progress_panel"));
    EXPECT_FALSE(m.active(kMainPanel));
    EXPECT_EQ(m.text(kUi + "progress_panel/progress_text"), "Loading 0%")
        << "nothing loaded on the first frame";
    EXPECT_TRUE(loader->Loading);
    std::vector<std::string> seen;
    // Headless, an opened link shows up as a log line with its address, so a log without the
    // address means the link was refused. The capture must exist before the calls below.
    LogCapture log;
    // The loader's methods are called directly because the main panel with its buttons is hidden
    // by now. If index 0 were accepted, the scene reached at the end would not be Practice.
    loader->OpenScene(0);  // starts nothing: a load is under way
    loader->QuitGame();
    loader->OpenURL("https://example.com");
    EXPECT_FALSE(m.engine().quitRequested());
    EXPECT_FALSE(log.contains("example.com"));
    // The text is read before each frame and only while the menu is still the scene. Once the
    // scene has changed the label may be missing, and the placeholder that text() then returns
    // holds no number for the parsing below. The limit of 200 frames ends the loop if the load
    // never finishes.
    for (int i = 0; i < 200 && m.scene() == "main_menu"; ++i) {
        seen.push_back(m.text(kUi + "progress_panel/progress_text"));
        m.frames(1);
    }
    EXPECT_EQ(m.scene(), "Practice") << "the build index passed, not the start-up scene";
    ASSERT_GE(seen.size(), 3u) << "the load spans frames";
    // The scene takes over on the frame its build ends, so the count shows
    // the steps of the build before it: some between 0 and 100.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const std::string& t) {
        // "Loading " is 8 characters long, so the text from index 8 starts with the number; stoi
        // stops at the percent sign, and "Loading 45%" gives 45.
        int n = std::stoi(t.substr(8));
        return n > 0 && n < 100;
    }));
    // Equal neighbours pass, since progress may stand still for a frame; only a drop fails.
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(std::stoi(seen[i].substr(8)), std::stoi(seen[i - 1].substr(8))) << "the count only rises";
}

// ---- back

struct BackCase {
    const char* what;
    const char* key;
    std::vector<std::string> clicks;  // from the main panel
    std::string shownAfter;           // the screen that "back" leads to
};
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.what; }

class BackKeys : public MenuFlow, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeys, LeadBackOneScreen) {
    const BackCase& c = GetParam();
    open();
    for (const auto& path : c.clicks) {
        ASSERT_TRUE(m.click(path)) << path;
        m.frames(1);
    }
    m.tap(c.key);
    // Compares all four screens with the expected one, so the test fails both when the right
    // screen is missing and when another is left showing beside it.
    for (const std::string& screen : {kMainPanel, kRoster, kSettings, kQuit})
        EXPECT_EQ(m.active(screen), screen == c.shownAfter) << screen;
    EXPECT_FALSE(m.engine().quitRequested());
}

const std::vector<BackCase> kBackCases = {
    {"escape_roster", "Escape", {kColumn + "roster_btn"}, kMainPanel},
    {"pad_roster", "pad_back", {kColumn + "roster_btn"}, kMainPanel},
    {"escape_settings", "Escape", {kColumn + "settings_btn"}, kMainPanel},
    {"pad_settings", "pad_back", {kColumn + "settings_btn"}, kMainPanel},
    {"escape_main_asks_to_quit", "Escape", {}, kQuit},
    {"pad_main_asks_to_quit", "pad_back", {}, kQuit},
    {"escape_quit_question", "Escape", {kColumn + "quit_btn"}, kMainPanel},
};

INSTANTIATE_TEST_SUITE_P(Screens, BackKeys, ::testing::ValuesIn(kBackCases),
                         [](const auto& info) { return std::string(info.param.what); });

// Clicks roster button 4 and leaves with Escape without confirming anything. The stored selection
// must still be 0 and the model shown must be fighter 0 again, so going back drops whatever the
// click had put on show.
TEST_F(MenuFlow, BackFromTheRosterKeepsTheSelection) {
    open([](PrefStore& p) {
        p.setInt(prefkeys::kFirst, 1);
        p.setInt(prefkeys::kCash, 5000);
    });
    ASSERT_TRUE(m.click(kColumn + "roster_btn"));
    m.frames(1);
    ASSERT_TRUE(m.click(rosterButton(4)));
    m.frames(1);
    m.tap("Escape");
    EXPECT_EQ(m.prefs().getInt(prefkeys::kPlayerSelected), 0);
    EXPECT_TRUE(main_menu::Instance(m.engine())->Players[0]->activeSelf());
    EXPECT_FALSE(main_menu::Instance(m.engine())->Players[4]->activeSelf());
}

// Answers No first and then asks again, which shows that the question can be reopened after a
// refusal. The quit request is checked straight after the Yes click, without a frame between, so
// the click handler itself must raise it.
TEST_F(MenuFlow, QuitAsksFirstAndYesQuits) {
    open();
    ASSERT_TRUE(m.click(kColumn + "quit_btn"));
    m.frames(1);
    EXPECT_TRUE(m.active(kQuit));
    EXPECT_FALSE(m.engine().quitRequested());
    ASSERT_TRUE(m.click(kQuit + "/no_btn"));
    m.frames(1);
    EXPECT_TRUE(m.active(kMainPanel));
    ASSERT_TRUE(m.click(kColumn + "quit_btn"));
    m.frames(1);
    ASSERT_TRUE(m.click(kQuit + "/yes_btn"));
    EXPECT_TRUE(m.engine().quitRequested());
}

TEST_F(MenuFlow, EscapeOnTheLadderIsItsBack) {
    // Boots straight into the level selection instead of calling open(), so Escape is tested
    // without having come through the menu.
    m.boot("LevelSelection");
    m.frames(1);
    m.tap("Escape");
    EXPECT_EQ(m.prefs().getInt(prefkeys::kTimeLine), 0);
    EXPECT_TRUE(m.runUntilScene("main_menu", kFps + 2));
}

TEST_F(MenuFlow, TheLinkButtonLogsItsAddressHeadless) {
    open();
    // Captured only after the menu has opened, so that a line logged during start-up cannot
    // satisfy the check.
    LogCapture log;
    ASSERT_TRUE(m.click(kColumn + "link_btn"));
    EXPECT_TRUE(log.contains("Open URL: https://", LogLevel::Info));
}

TEST_F(MenuFlow, TheInstanceFollowsTheLoadedMenu) {
    open();
    main_menu* first = main_menu::Instance(m.engine());
    ASSERT_NE(first, nullptr);
    // The requested scene is in place after the next frame, which is why each load is followed by
    // one frame before the instance is read.
    m.engine().loadScene(std::string("LevelSelection"));
    m.frames(1);
    EXPECT_EQ(main_menu::Instance(m.engine()), nullptr) << "no menu in the level selection";
    m.engine().loadScene(std::string("main_menu"));
    m.frames(1);
    main_menu* second = main_menu::Instance(m.engine());
    ASSERT_NE(second, nullptr);
    // The new instance is judged by its engine and its enabled state, not by comparing it with the
    // first pointer: the first menu is gone, and a new object may be given the same address.
    EXPECT_EQ(&second->engine(), &m.engine());
    EXPECT_TRUE(second->isActiveAndEnabled());
}

}  // namespace
}  // namespace rh::test
