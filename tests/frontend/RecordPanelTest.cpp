// The career record panel of the main menu, reached and left with the keys
// alone and with a pad alone: it shows what the store holds, each ladder
// level's best stars and fastest win.
#include <gtest/gtest.h>

#include "MenuHost.h"
#include "ads/ADManager.h"
#include "common/PrefKeys.h"
#include "platform/ui/EventSystem.h"

namespace rh::test {
namespace {

using namespace menu;

// One test body runs once for each control scheme, and the parameter carries nothing but key
// names, so keyboard and pad have to walk the same route to the same results. The boot callback
// fills the store with known numbers, taps move the focus down to the record button, and the
// panel's text is compared with those numbers before the back key is tried.
const std::string kRecord = kUi + "record_panel";

struct Inputs {
    const char* name;
    const char* down;
    const char* press;
    const char* back;
};
void PrintTo(const Inputs& c, std::ostream* os) { *os << c.name; }

class RecordPanel : public ::testing::TestWithParam<Inputs> {};

TEST_P(RecordPanel, OpensFromTheMainMenuShowsTheStoreAndGoesBack) {
    const Inputs& in = GetParam();
    ADManager::ResetState();
    MenuHost m;
    m.boot("main_menu", [](PrefStore& p) {
        p.setInt(prefkeys::kTimeLine, 0);
        // The totals add up (4 + 2 + 1 = 7) and all five numbers differ, so two rows swapped on
        // the panel would fail the test.
        p.setInt(prefkeys::kRecordFights, 7);
        p.setInt(prefkeys::kRecordWins, 4);
        p.setInt(prefkeys::kRecordLosses, 2);
        p.setInt(prefkeys::kRecordDraws, 1);
        p.setInt(prefkeys::kRecordKnockouts, 3);
        p.setInt(prefkeys::levelStarsKey(2), 3);
        // 75.4 s is one minute and 15.4 s, expected below as 1:15.
        p.setFloat(prefkeys::levelBestTimeKey(2), 75.4f);
    });
    m.frames(1);
    auto* events = ui::EventSystem::current(m.engine());
    ASSERT_EQ(events->focused(), m.find(kColumn + "ladder_btn")) << "the menu starts on its first button";
    // Ladder, random, practice, online, roster, then the record.
    for (int i = 0; i < 5; ++i) m.tap(in.down);
    ASSERT_EQ(events->focused(), m.find(kColumn + "record_btn"));
    m.tap(in.press);
    m.frames(1);
    ASSERT_TRUE(m.active(kRecord));
    EXPECT_FALSE(m.active(kMainPanel));
    EXPECT_EQ(m.text(kRecord + "/record_totals"), "FIGHTS  7\nWINS  4\nLOSSES  2\nDRAWS  1\nKNOCKOUTS  3\n");
    const std::string levels = m.text(kRecord + "/record_levels");
    EXPECT_NE(levels.find("LEVEL 2   ***   1:15\n"), std::string::npos) << levels;
    // Nothing was stored for level 3, so its row is a dash.
    EXPECT_NE(levels.find("LEVEL 3   -\n"), std::string::npos) << levels;
    EXPECT_EQ(events->focused(), m.find(kRecord + "/record_back_btn")) << "the panel takes the focus";

    // Leaves by the back key itself, not by pressing the back button that holds the focus.
    m.tap(in.back);
    m.frames(1);
    EXPECT_FALSE(m.active(kRecord));
    EXPECT_TRUE(m.active(kMainPanel));
}

INSTANTIATE_TEST_SUITE_P(Controls, RecordPanel,
                         ::testing::Values(Inputs{"Keyboard", "Down", "Return", "Escape"},
                                           Inputs{"Pad", "pad_dpdown", "pad_a", "pad_back"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rh::test
