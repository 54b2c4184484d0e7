// The ladder screen through its real scene: which buttons open for each
// unlock progress, a level press (and two), Back, and the loading overlay.
#include <gtest/gtest.h>

#include "../RowName.h"
#include "MenuHost.h"
#include "common/PrefKeys.h"
#include "frontend/Level_selection.h"
#include "match/FKManage.h"
#include "platform/components/Sound.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace rh::test {
namespace {

using namespace menu;

// Buttons are numbered 0 to 9 while levels, rewards and opponents are numbered 1 to 10, so button
// i stands for level i + 1 throughout these tests.
constexpr int kButtons = 10;
constexpr int kFps = 60;

class LadderScene : public ::testing::Test {
protected:
    // Boots the ladder with the given stored values; the one frame lets the scene's start set up
    // its buttons before they are read or pressed.
    void open(const MenuHost::Preset& preset = {}) {
        m.boot("LevelSelection", preset);
        m.frames(1);
    }
    // An overload that reads instead of boots: with an int it tells whether that button can be
    // pressed.
    bool open(int i) { return m.get<ui::Button>(levelButton(i))->interactable; }
    MenuHost m;
};

struct UnlockCase {
    const char* what;
    int unlock;  // "UnlockLevel"; INT_MIN: never written
    int open;    // buttons 0 .. open-1 interactable
};
void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.what; }

class Unlocking : public LadderScene, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlocking, OpensButtonsUpToTheProgress) {
    const UnlockCase& c = GetParam();
    open([&](PrefStore& p) {
        // Leaving the key out tests the default for a missing entry, which must act like a stored
        // 0.
        if (c.unlock != INT_MIN) p.setInt(prefkeys::kUnlockLevel, c.unlock);
    });
    // With progress 3, buttons 0 to 3 must be open and 4 to 9 locked. Checking the lock and the
    // star separately catches a button that shows both or neither.
    for (int i = 0; i < kButtons; ++i) {
        EXPECT_EQ(open(i), i < c.open) << "button " << i;
        // A locked button shows its lock; an open one its star.
        EXPECT_EQ(m.active(levelButton(i) + "/level_btn" + std::to_string(i) + "_lock"), i >= c.open) << i;
        EXPECT_EQ(m.active(levelButton(i) + "/level_btn" + std::to_string(i) + "_open"), i < c.open) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Progress, Unlocking,
                         ::testing::Values(UnlockCase{"fresh", INT_MIN, 1}, UnlockCase{"zero", 0, 1},
                                           UnlockCase{"three", 3, 4}, UnlockCase{"last_button", 9, 10},
                                           UnlockCase{"number_of_buttons", 10, 10},
                                           UnlockCase{"beyond", 25, 10}, UnlockCase{"negative", -1, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(LadderScene, EachButtonShowsItsOpponentAndRewardRisingUpTheLadder) {
    open();
    auto* levels = m.engine().findObjectOfType<Level_selection>();
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(int(levels->Buttons.size()), kButtons);
    ASSERT_EQ(int(levels->Reward.size()), kButtons + 1)
        << "one reward per level number 1..10, entry 0 unused";
    // Starts at 2 because each level is compared with the one below it, and entry 0 belongs to no
    // level. Equal neighbours fail as well.
    for (int level = 2; level <= kButtons; ++level)
        EXPECT_GT(levels->Reward[std::size_t(level)], levels->Reward[std::size_t(level - 1)]) << level;
    // The fight's opponent list, entry i + 1 for button i.
    MenuHost fight;
    // A second host keeps the fight scene loaded beside the ladder, so labels and opponent list
    // can be compared directly while the levels pointer stays valid.
    fight.boot("OfflineFight");
    auto* manager = fight.engine().findObjectOfType<FKManage>(true);
    ASSERT_GE(int(manager->Enemies.size()), kButtons + 1);
    for (int i = 0; i < kButtons; ++i) {
        // Button 0 is checked against Enemies[1], Reward[1] and the number 1.
        std::string b = levelButton(i) + "/level_btn" + std::to_string(i);
        EXPECT_EQ(m.text(b + "_opponent"), "vs " + manager->Enemies[std::size_t(i + 1)]->name()) << i;
        EXPECT_EQ(m.text(b + "_reward"), std::to_string(levels->Reward[std::size_t(i + 1)])) << i;
        EXPECT_EQ(m.text(b + "_number"), std::to_string(i + 1)) << i;
    }
}

TEST_F(LadderScene, ALevelPressRecordsAtOnceAndOpensTheFightTwoSecondsLater) {
    // Progress 2 opens buttons 0 to 2, so the button pressed below is the last open one. Mode 1
    // makes the fight take its opponent from the level.
    open([](PrefStore& p) {
        p.setInt(prefkeys::kUnlockLevel, 2);
        p.setInt(prefkeys::kSelectEnemyMod, 1);
    });
    ASSERT_TRUE(m.click(levelButton(2)));
    // Button 2 is level 3. Level and reward are read with no frame in between, so the press itself
    // must store them, not the end of the wait.
    EXPECT_EQ(m.prefs().getInt(prefkeys::kLevel), 3);
    EXPECT_EQ(m.prefs().getInt(prefkeys::kReward), 400);
    EXPECT_TRUE(m.active("levels_ui/loading_panel"));
    EXPECT_EQ(m.text("levels_ui/loading_panel/loading_text"), "Loading ");
    // 2 s at 60 frames a second: the press ran inside a frame's input, so the
    // load is asked for on frame 120 after it and applied on the next.
    m.frames(2 * kFps - 1);
    // 119 frames after the press the wait is still running; the two frames that follow cover the
    // request and the load.
    EXPECT_EQ(m.scene(), "LevelSelection");
    m.frames(2);
    EXPECT_EQ(m.scene(), "OfflineFight");
    auto* manager = m.engine().findObjectOfType<FKManage>(true);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Enemy, manager->Enemies[3]) << "level mode: the opponent of the level pressed";
}

// The overlay takes every press from the first level press on: a pointer's
// (it covers the buttons) and the keys' and pads' too, so a second level
// chosen during the wait changes nothing and the first level's fight opens.
TEST_F(LadderScene, ASecondPressDuringTheWaitIsTakenByTheOverlay) {
    open([](PrefStore& p) {
        p.setInt(prefkeys::kUnlockLevel, 4);
        p.setInt(prefkeys::kSelectEnemyMod, 1);
    });
    m.frames(1);
    m.tap("Return");
    EXPECT_EQ(m.prefs().getInt(prefkeys::kLevel), 1) << "the first button has the focus";
    const int reward = m.prefs().getInt(prefkeys::kReward);
    EXPECT_TRUE(m.active("levels_ui/loading_panel"));
    EXPECT_FALSE(m.click(levelButton(3)) && m.prefs().getInt(prefkeys::kLevel) == 4)
        << "the overlay takes a pointer's press";
    m.frames(kFps / 2 - 4);
    for (const char* key : {"Right", "Return", "pad_dpright", "pad_a", "pad_start"}) m.tap(key);
    EXPECT_EQ(m.prefs().getInt(prefkeys::kLevel), 1);
    EXPECT_EQ(m.prefs().getInt(prefkeys::kReward), reward);
    // The press was on frame 3; its load comes 2 s later.
    while (m.scene() == "LevelSelection" && m.host().framesRun() < 3 + 2 * kFps + 1) m.frames(1);
    ASSERT_EQ(m.scene(), "OfflineFight");
    auto* manager = m.engine().findObjectOfType<FKManage>(true);
    EXPECT_EQ(manager->Enemy, manager->Enemies[1]) << "the level first pressed";
}

// Nothing cancels a load once it has started: Escape or the pad's Back
// during the wait leaves the fight to open.
class LadderLoadCancel : public LadderScene, public ::testing::WithParamInterface<const char*> {};

TEST_P(LadderLoadCancel, DoesNothing) {
    open([](PrefStore& p) { p.setInt(prefkeys::kTimeLine, 1); });
    ASSERT_TRUE(m.click(levelButton(0)));
    m.frames(kFps / 4);
    m.tap(GetParam());
    m.frames(kFps / 4);
    m.tap(GetParam());
    ASSERT_TRUE(m.runUntilScene("OfflineFight", 2 * kFps)) << m.scene();
    EXPECT_NE(m.prefs().getInt(prefkeys::kTimeLine), 0) << "Back's step never ran";
}

INSTANTIATE_TEST_SUITE_P(Keys, LadderLoadCancel, ::testing::Values("Escape", "pad_back"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(LadderScene, BackOpensTheMenuWithoutItsIntroOneSecondLater) {
    open();
    ASSERT_TRUE(m.click("levels_ui/levels_panel/back_btn"));
    // Stored at the press, so the value is in place before the menu scene starts and reads it.
    EXPECT_EQ(m.prefs().getInt(prefkeys::kTimeLine), 0);
    EXPECT_TRUE(m.active("levels_ui/loading_panel"));
    m.frames(kFps - 1);
    EXPECT_EQ(m.scene(), "LevelSelection");
    m.frames(2);
    ASSERT_EQ(m.scene(), "main_menu");
    // The load has just been applied; the new menu needs a frame of its own to start.
    m.frames(1);
    EXPECT_TRUE(m.active(kMainPanel)) << "no intro: the main panel at once";
}

TEST_F(LadderScene, ALevelWithoutARewardEntryPaysNothingInsteadOfReadingPastTheList) {
    open();
    auto* levels = m.engine().findObjectOfType<Level_selection>();
    LogCapture log;
    // Called directly because no button passes this number: the list has 11 entries, so 11 is the
    // first level past its end, while the buttons give 1 to 10.
    levels->level_click(int(levels->Reward.size()));
    EXPECT_EQ(m.prefs().getInt(prefkeys::kLevel), int(levels->Reward.size()));
    EXPECT_EQ(m.prefs().getInt(prefkeys::kReward), 0);
    EXPECT_TRUE(log.contains("has no reward entry", LogLevel::Warning));
    // Level 10 is the last valid index, the other side of the same limit.
    levels->level_click(int(levels->Reward.size()) - 1);
    EXPECT_EQ(m.prefs().getInt(prefkeys::kReward), levels->Reward.back()) << "the last entry is still paid";
}

TEST_F(LadderScene, MutedStaysMuted) {
    open([](PrefStore& p) {
        p.setInt(prefkeys::kSound, 0);
        p.setFloat(prefkeys::kVolume, 0.0f);
    });
    EXPECT_TRUE(sound::paused(m.engine()));
    EXPECT_EQ(sound::volume(m.engine()), 0.0f);
}

TEST_F(LadderScene, TheOverlayCountsItsDotsAndStartsAgainWhenShownAgain) {
    open();
    GameObject* overlay = m.find("levels_ui/loading_panel");
    const std::string label = "levels_ui/loading_panel/loading_text";
    // Shown by hand rather than by a press, so no scene load is waiting to end the test early.
    overlay->setActive(true);
    EXPECT_EQ(m.text(label), "Loading ");
    // Steps every 0.3 s (18 frames): the fourth text from 0.9 s (54 frames) on.
    m.frames(53);
    // Dots are added at frames 18, 36 and 54, so frame 53 still has two and frame 55 has three.
    EXPECT_EQ(m.text(label), "Loading . .");
    m.frames(2);
    EXPECT_EQ(m.text(label), "Loading . . .");
    overlay->setActive(false);
    overlay->setActive(true);
    EXPECT_EQ(m.text(label), "Loading ");
    // 20 frames pass the first step at 18 but not the second at 36, so a single count gives
    // exactly one dot.
    m.frames(20);
    EXPECT_EQ(m.text(label), "Loading .") << "the first count ended when the overlay was hidden";
}

}  // namespace
}  // namespace rh::test
