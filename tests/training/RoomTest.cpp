// The training room around the dummy: the health refill at its edge, the
// reset to the marks and the ways out, each by key, pad and button; and
// that the room pays nothing, writes no progress, records nothing for a
// replay and cannot be lost however long the dummy hits back.
#include <gtest/gtest.h>

#include <functional>

#include "../RowName.h"
#include "Room.h"
#include "common/PrefKeys.h"
#include "platform/input/ReplayControl.h"

namespace rh::test {
namespace {

// A blow that lands on the standing dummy; returns on the first frame that
// sees its health down.
bool landOneBlow(Room& r) {
    r.room().SetMode(TrainingDummy::Stand);
    if (!r.closeIn()) return false;
    r.press("Punch", 2);
    return r.m.runUntil([&] { return r.refill().hurt(); }, 120, Room::kDt);
}

struct RefillCase {
    const char* name;
    int frames;  // of 1/64 s after the blow was seen
    bool refilled;
};
void PrintTo(const RefillCase& c, std::ostream* os) { *os << c.name; }

class Refill : public ::testing::TestWithParam<RefillCase> {};

TEST_P(Refill, HealthComesBackAfterTwoSecondsWithoutABlow) {
    const RefillCase& c = GetParam();
    Room r;
    ASSERT_TRUE(r.open());
    ASSERT_TRUE(landOneBlow(r));
    HealthRefill& refill = r.refill();
    User_Stats& dummy = r.dummyStats();
    ASSERT_LT(dummy.Health, 100.0f);
    r.m.frames(c.frames, 1.0f / 64.0f);
    EXPECT_EQ(refill.Refills, c.refilled ? 1 : 0);
    EXPECT_EQ(dummy.Health == 100.0f, c.refilled) << dummy.Health;
    EXPECT_LT(refill.LowestHealth, 100.0f) << "the dump keeps how low it went";
}

INSTANTIATE_TEST_SUITE_P(Edge, Refill,
                         ::testing::Values(RefillCase{"JustInside", 127, false},
                                           RefillCase{"AtTwoSeconds", 128, true}),
                         RowName{});

// A blow that lands within the two seconds starts them again.
TEST(RefillAgain, ABlowWithinTheBreatherStartsItAgain) {
    Room r;
    ASSERT_TRUE(r.open());
    ASSERT_TRUE(landOneBlow(r));
    const float afterFirst = r.dummyStats().Health;
    r.m.frames(60, Room::kDt);
    r.press("Punch", 2);
    ASSERT_TRUE(r.m.runUntil([&] { return r.dummyStats().Health < afterFirst; }, 60, Room::kDt));
    r.m.frames(90, Room::kDt);  // 2.5 s after the first blow, 1.5 s after the second
    EXPECT_EQ(r.refill().Refills, 0);
    EXPECT_LT(r.dummyStats().Health, 100.0f);
}

struct Way {
    const char* name;
    std::function<void(Room&)> take;
};
void PrintTo(const Way& w, std::ostream* os) { *os << w.name; }

const Way kResets[] = {
    {"KeyR", [](Room& r) { r.tap("R"); }},
    {"PadY", [](Room& r) { r.tap("pad_y"); }},
    {"ResetButton", [](Room& r) { r.click("TrainingUI/training_screen/training_bar/reset_btn"); }},
};

class Reset : public ::testing::TestWithParam<Way> {};

TEST_P(Reset, PutsBothFightersBackOnTheirMarks) {
    Room r;
    ASSERT_TRUE(r.open());
    ASSERT_TRUE(landOneBlow(r));
    r.press("Punch", 2);
    r.m.frames(20, Room::kDt);
    ASSERT_GT(r.readout().Landed, 0);
    FKManage& fk = r.m.manager();
    ASSERT_GT(glm::length(r.player().transform().position() - fk.L_pos->transform().position()), 0.05f);

    GetParam().take(r);
    EXPECT_EQ(r.room().Resets, 1);
    for (auto [fighter, mark] :
         {std::pair{&r.player(), fk.L_pos.get()}, std::pair{&r.dummyStats(), fk.E_pos.get()}}) {
        glm::vec3 off = fighter->transform().position() - mark->transform().position();
        off.y = 0.0f;
        EXPECT_LT(glm::length(off), 0.03f) << fighter->gameObject().name() << " is back on its mark";
        EXPECT_GE(fighter->Health, 99.0f);
    }
    EXPECT_EQ(r.readout().Landed, 0);
    EXPECT_EQ(r.readout().Combo, 0);
    // The fight goes on from there.
    ASSERT_TRUE(r.closeIn());
    r.press("Punch", 2);
    r.m.frames(30, Room::kDt);
    EXPECT_EQ(r.readout().Landed, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, Reset, ::testing::ValuesIn(kResets), RowName{});

const Way kLeaves[] = {
    {"Escape", [](Room& r) { r.tap("Escape"); }},
    {"PadBack", [](Room& r) { r.tap("pad_back"); }},
    {"LeaveButton", [](Room& r) { r.click("TrainingUI/training_screen/training_bar/leave_btn"); }},
    {"PanelLeaveButton",
     [](Room& r) {
         r.click("TrainingUI/training_screen/training_bar/dummy_btn");
         r.click("TrainingUI/dummy_panel/panel_leave_btn");
     }},
};

class Leave : public ::testing::TestWithParam<Way> {};

// The room's progress is the player's alone: a session of blows and a way
// out leave the store as it was (but for the menu's intro flag, as every
// way back from a fight sets it), and nothing of it can be replayed.
TEST_P(Leave, GoesToTheMainMenuAndLeavesTheStoreAsItWas) {
    // A player who has been here before: the menu has nothing to set up.
    Room r([](PrefStore& p) {
        p.setInt(prefkeys::kFirst, 1);
        p.setInt(prefkeys::playerKey(0), 1);
        p.setString(prefkeys::kPName, "Kai");
        p.setInt(prefkeys::kCash, 1234);
        p.setInt(prefkeys::kUnlockLevel, 2);
        p.setInt(prefkeys::kReward, 400);
        p.setInt(prefkeys::kTimeLine, 1);
    });
    ASSERT_TRUE(r.open());
    const auto before = r.m.prefs().entries();
    ASSERT_TRUE(landOneBlow(r));
    r.punches(3);
    ASSERT_GT(r.readout().Landed, 0);
    auto* replay = r.m.engine().service<ReplayControl>();
    ASSERT_NE(replay, nullptr);
    EXPECT_FALSE(replay->canReplay()) << "training is never recorded";

    GetParam().take(r);
    ASSERT_TRUE(
        r.m.runUntil([&] { return r.m.engine().activeScene()->name == "main_menu"; }, 300, Room::kDt));
    const auto after = r.m.prefs().entries();
    for (const auto& was : before) {
        if (was.key == prefkeys::kTimeLine) continue;
        bool same = false;
        for (const auto& now : after) same = same || (now.key == was.key && now.value == was.value);
        EXPECT_TRUE(same) << was.key << " changed";
    }
    for (const auto& now : after) {
        bool known = false;
        for (const auto& was : before) known = known || was.key == now.key;
        EXPECT_TRUE(known || now.key == prefkeys::kTimeLine) << now.key << " written";
    }
    EXPECT_FALSE(replay->canReplay());
}

INSTANTIATE_TEST_SUITE_P(Ways, Leave, ::testing::ValuesIn(kLeaves), RowName{});

// Escape with the panel open closes the panel, and the fight runs on.
TEST(Panel, EscapeClosesItFirstAndTheFightHoldsWhileItIsOpen) {
    Room r;
    ASSERT_TRUE(r.open());
    r.tap("Tab");
    ASSERT_TRUE(r.room().PanelOpen);
    EXPECT_EQ(r.m.engine().time().timeScale, 0.0f);
    r.tap("Escape");
    EXPECT_FALSE(r.room().PanelOpen);
    EXPECT_EQ(r.m.engine().time().timeScale, 1.0f);
    r.m.frames(5, Room::kDt);
    EXPECT_EQ(r.m.engine().activeScene()->name, "Training");
    // The pad's Start opens it as Tab does, and closes it again.
    r.tap("pad_start");
    EXPECT_TRUE(r.room().PanelOpen);
    r.tap("pad_start");
    EXPECT_FALSE(r.room().PanelOpen);
    // A pad pulled out holds the fight on the panel.
    r.tap("pad_disconnect");
    EXPECT_TRUE(r.room().PanelOpen);
    EXPECT_EQ(r.m.engine().time().timeScale, 0.0f);
}

// The degenerate player who only stands there, against the strongest
// opponent of the ladder hitting back for a minute: the room never ends.
TEST(FightingBack, AnIdlePlayerIsNeverKnockedOut) {
    Room r;
    ASSERT_TRUE(r.open());
    r.room().SetMode(TrainingDummy::FightBack);
    r.room().PreviousLevel();  // level 1 goes round to 10
    ASSERT_EQ(r.dummy().Level, 10);
    float lowest = 100.0f;
    for (int i = 0; i < 60 * 30; ++i) {
        r.m.frame(1.0f / 30.0f);
        lowest = std::min(lowest, r.player().Health);
        ASSERT_TRUE(r.player().Alive) << "frame " << i;
    }
    EXPECT_LT(lowest, 60.0f) << "the dummy did hit back";
    EXPECT_GE(lowest, 1.0f);
    EXPECT_FALSE(r.m.manager().RoundEnded || r.m.manager().MatchEnded);
    EXPECT_FALSE(r.m.manager().EndScreenUI->activeSelf());
}

}  // namespace
}  // namespace rh::test
