// The readout counts the player's blows from the fight's blow log: the
// damage of the last one that landed, landed and blocked, and the combo,
// which goes on while each blow lands within a second of the one before
// (the edge is tested at exactly one second and one frame past it) and
// ends at a blow the guard stops. Only the player's own blows count.
#include <gtest/gtest.h>

#include "../RowName.h"
#include "Room.h"
#include "fighters/BlowLog.h"
#include "platform/ui/Text.h"

namespace rh::test {
namespace {

constexpr float kStep = 1.0f / 64.0f;  // exact in binary: 64 frames are exactly one second

struct ComboCase {
    const char* name;
    int framesApart;
    int combo;
};
void PrintTo(const ComboCase& c, std::ostream* os) { *os << c.name; }

class Combo : public ::testing::TestWithParam<ComboCase> {};

TEST_P(Combo, GoesOnWithinASecond) {
    const ComboCase& c = GetParam();
    Room r;
    ASSERT_TRUE(r.open());
    BlowLog* log = r.m.engine().service<BlowLog>();
    ASSERT_NE(log, nullptr) << "the room keeps a blow log";
    const GameObject* player = &r.player().gameObject();
    log->landed(player, 4.0f);
    r.m.frame(kStep);
    ASSERT_EQ(r.readout().Combo, 1);
    r.m.frames(c.framesApart - 1, kStep);
    log->landed(player, 6.5f);
    r.m.frame(kStep);
    EXPECT_EQ(r.readout().Combo, c.combo);
    EXPECT_EQ(r.readout().Landed, 2);
    EXPECT_FLOAT_EQ(r.readout().LastDamage, 6.5f);
    EXPECT_EQ(r.at("TrainingUI/training_screen/readout_box/readout_damage")->getComponent<ui::Text>()->text,
              "6.5");
    EXPECT_EQ(r.at("TrainingUI/training_screen/readout_box/readout_combo")->getComponent<ui::Text>()->text,
              std::to_string(c.combo));
}

INSTANTIATE_TEST_SUITE_P(Window, Combo,
                         ::testing::Values(ComboCase{"OneSecondApart", 64, 2},
                                           ComboCase{"AFramePastASecond", 65, 1}),
                         RowName{});

TEST(Readout, ABlockedBlowEndsTheComboAndTheDummysBlowsDoNotCount) {
    Room r;
    ASSERT_TRUE(r.open());
    BlowLog* log = r.m.engine().service<BlowLog>();
    const GameObject* player = &r.player().gameObject();
    log->landed(player, 3.0f);
    r.m.frame(kStep);
    log->landed(player, 3.0f);
    r.m.frame(kStep);
    ASSERT_EQ(r.readout().Combo, 2);
    log->blocked(player);
    r.m.frame(kStep);
    EXPECT_EQ(r.readout().Combo, 0);
    EXPECT_EQ(r.readout().Blocked, 1);
    EXPECT_EQ(r.readout().BestCombo, 2);
    log->landed(&r.dummyStats().gameObject(), 9.0f);
    r.m.frame(kStep);
    EXPECT_EQ(r.readout().Landed, 2);
    EXPECT_FLOAT_EQ(r.readout().LastDamage, 3.0f);
}

}  // namespace
}  // namespace rh::test
