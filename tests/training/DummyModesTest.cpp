// The dummy in each of its modes, as a player meets it: walking in on it
// and punching with irregular pauses through the real controls, while the
// readout counts what landed and what the guard stopped.
#include <gtest/gtest.h>

#include <functional>

#include "../RowName.h"
#include "Room.h"
#include "fighters/AIControlInput.h"
#include "fighters/HitReaction.h"
#include "platform/components/Animator.h"

namespace rh::test {
namespace {

// What the player saw of the dummy in one session.
struct Seen {
    int landed = 0, blocked = 0;
    bool firstLanded = false, firstBlocked = false;
    int dodges = 0;            // frames the dummy spent dodging
    bool dummyStruck = false;  // the dummy's own blows took the player's health
};

struct ModeCase {
    const char* name;
    int mode;
    int blows;
    std::function<void(const Seen&)> check;
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

const ModeCase kModes[] = {
    {"Stand", TrainingDummy::Stand, 4,
     [](const Seen& s) {
         EXPECT_GE(s.landed, 3) << "an open dummy takes the blows";
         EXPECT_EQ(s.blocked, 0);
         EXPECT_FALSE(s.dummyStruck);
     }},
    {"Guard", TrainingDummy::Guard, 4,
     [](const Seen& s) {
         EXPECT_TRUE(s.firstBlocked) << "the guard is up from the start";
         EXPECT_GE(s.blocked, 3);
         EXPECT_EQ(s.landed, 0) << "four punches do not break a fresh guard";
     }},
    {"GuardAfterFirstBlow", TrainingDummy::GuardAfterFirst, 4,
     [](const Seen& s) {
         EXPECT_TRUE(s.firstLanded) << "the first blow finds it open";
         EXPECT_EQ(s.landed, 1);
         EXPECT_GE(s.blocked, 2) << "the blows after it meet the guard";
     }},
    {"Dodge", TrainingDummy::Dodge, 4,
     [](const Seen& s) {
         EXPECT_GT(s.dodges, 0) << "it dodges the punches";
         EXPECT_EQ(s.blocked, 0);
         EXPECT_LT(s.landed, 4) << "an open dummy (Stand) takes all four";
     }},
    {"FightBack", TrainingDummy::FightBack, 6,
     [](const Seen& s) { EXPECT_TRUE(s.dummyStruck) << "the computer opponent hits back"; }},
};

class DummyMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(DummyMode, BehavesAsItsPanelSays) {
    const ModeCase& c = GetParam();
    Room r;
    ASSERT_TRUE(r.open());
    // Chosen on the panel with the keyboard, as a player does: Tab, the
    // mode's button, Enter, Tab again.
    r.tap("Tab");
    ASSERT_TRUE(r.at("TrainingUI/dummy_panel")->activeInHierarchy());
    r.choose("TrainingUI/dummy_panel/mode_btn" + std::to_string(c.mode));
    r.tap("Tab");
    ASSERT_FALSE(r.room().PanelOpen);
    ASSERT_EQ(r.dummy().DummyMode, c.mode);
    ASSERT_TRUE(r.closeIn());

    Seen s;
    const float playerHealth = r.player().Health;
    auto* dummyAnim = r.dummyStats().gameObject().getComponent<Animator>();
    TrainingReadout& out = r.readout();
    for (int i = 0; i < c.blows; ++i) {
        r.press("Punch", 2 + i % 3);
        for (int f = 0; f < 30 + 7 * (i % 3); ++f) {
            r.m.frame(Room::kDt);
            if (dummyAnim->currentStateIs("Dodge")) ++s.dodges;
            if (s.landed + s.blocked == 0) {
                s.firstLanded = out.Landed > 0;
                s.firstBlocked = out.Blocked > 0;
            }
            s.landed = out.Landed;
            s.blocked = out.Blocked;
            if (r.player().Health < playerHealth) s.dummyStruck = true;
        }
        // The player keeps the dummy in reach.
        if (r.apart() > 0.9f) r.closeIn();
    }
    c.check(s);
}

INSTANTIATE_TEST_SUITE_P(Modes, DummyMode, ::testing::ValuesIn(kModes), RowName{});

// The masher against the guard: the guard wears down and breaks as in a
// fight (the stagger), and then the blows land.
TEST(DummyGuard, WornDownByAMasherItBreaksAndTheBlowsLand) {
    Room r;
    ASSERT_TRUE(r.open());
    r.room().SetMode(TrainingDummy::Guard);
    ASSERT_TRUE(r.closeIn());
    int landedBeforeBreak = -1;
    for (int i = 0; i < 30 && r.dummyStats().guardBreaks() == 0; ++i) {
        r.punches(1);
        if (r.apart() > 0.9f) r.closeIn();
        if (r.dummyStats().guardBreaks() > 0) landedBeforeBreak = r.readout().Landed;
    }
    ASSERT_GT(r.dummyStats().guardBreaks(), 0) << "blocked " << r.readout().Blocked;
    EXPECT_EQ(landedBeforeBreak, 0) << "nothing got through the standing guard";
    EXPECT_GE(r.readout().Blocked, 3);
    r.punches(2);
    EXPECT_GT(r.readout().Landed, 0) << "the broken guard lets the blows in";
}

// Fighting back, the dummy plays with the chosen ladder level's designer
// values, and stops when another mode is chosen.
TEST(DummyFightBack, TakesTheChosenLevelsValuesAndLetsGoOfThem) {
    Room r;
    ASSERT_TRUE(r.open());
    TrainingDummy& d = r.dummy();
    const float ownPower = r.dummyStats().Power;
    r.room().SetMode(TrainingDummy::FightBack);
    r.room().NextLevel();
    r.room().NextLevel();
    ASSERT_EQ(d.Level, 3);
    r.m.frames(2, Room::kDt);
    GameObject* level3 = d.Levels[2].get();
    ASSERT_NE(level3, nullptr);
    auto* ai = r.dummyStats().gameObject().getComponent<AIControlInput>();
    ASSERT_NE(ai, nullptr);
    EXPECT_TRUE(ai->enabled()) << "switched on by the match manager while the round runs";
    const auto* tuning = level3->getComponent<AIControlInput>();
    EXPECT_FLOAT_EQ(ai->PunchDelayTime, tuning->PunchDelayTime);
    EXPECT_EQ(ai->BlockDie, tuning->BlockDie);
    EXPECT_FLOAT_EQ(ai->GuardPressure, tuning->GuardPressure);
    EXPECT_FLOAT_EQ(r.dummyStats().Power, level3->getComponent<User_Stats>()->Power);
    EXPECT_FLOAT_EQ(r.dummyStats().gameObject().getComponent<HitReaction>()->DistanceToReact,
                    level3->getComponent<HitReaction>()->DistanceToReact);

    // Level 10 goes round to level 1, and back.
    for (int i = 0; i < 8; ++i) r.room().NextLevel();
    EXPECT_EQ(d.Level, 1);
    r.room().PreviousLevel();
    EXPECT_EQ(d.Level, 10);
    EXPECT_FLOAT_EQ(r.dummyStats().Power, d.Levels[9]->getComponent<User_Stats>()->Power);

    r.room().SetMode(TrainingDummy::Stand);
    r.m.frames(2, Room::kDt);
    EXPECT_EQ(r.dummyStats().gameObject().getComponent<AIControlInput>(), nullptr);
    EXPECT_FLOAT_EQ(r.dummyStats().Power, ownPower);
    EXPECT_FALSE(r.dummyStats().Punch || r.dummyStats().Kick);
}

}  // namespace
}  // namespace rh::test
