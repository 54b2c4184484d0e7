// Which fighters the match manager picks when the scene is created.
#include <gtest/gtest.h>

#include <algorithm>

#include "../RowName.h"
#include "MatchHost.h"
#include "common/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace rh::test {
namespace {

// Position of the first match, or -1 when the object is not in the list, so callers check for 0 or
// more before using it as an index.
int indexIn(const std::vector<ObjectRef>& list, const ObjectRef& o) {
    auto it = std::find(list.begin(), list.end(), o);
    return it == list.end() ? -1 : int(it - list.begin());
}

// enemyMod and level go into the store before boot; levelMode is the outcome expected from them.
// Any non-zero enemyMod selects level mode, so 7 behaves like 1.
struct ModeCase {
    const char* name;
    int enemyMod;
    int level;
    bool levelMode;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of the struct's raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class OpponentModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(OpponentModeTest, PicksOpponentAndButtonsByMode) {
    const ModeCase& c = GetParam();
    MatchHost m("OfflineFight", [&](PrefStore& p) {
        p.setInt(prefkeys::kSelectEnemyMod, c.enemyMod);
        p.setInt(prefkeys::kLevel, c.level);
        p.setInt(prefkeys::kReward, 250);  // the level selection's reward
        p.setInt(prefkeys::kPlayerSelected, 2);
    });
    std::string err;
    ASSERT_TRUE(m.boot(err)) << err;
    FKManage& g = m.manager();

    // Before the first frame.
    EXPECT_EQ(g.LocalPlayer, g.Players[2]);
    const int e = indexIn(g.Enemies, g.Enemy);
    ASSERT_GE(e, 0);
    EXPECT_TRUE(m.stats(g.Enemy.get())->Is_enemy);
    EXPECT_FALSE(m.stats(g.LocalPlayer.get())->Is_enemy);
    // In level mode the stored level is itself the index into Enemies, so level 3 gives
    // Enemies[3], and the preset reward of 250 survives. Otherwise the opponent comes from the
    // first eight even with level 9 stored, and booting replaces the 250 with 1000.
    if (c.levelMode) {
        EXPECT_EQ(e, c.level);
        EXPECT_EQ(m.prefs().getInt(prefkeys::kReward), 250);
    } else {
        EXPECT_LT(e, 8);
        EXPECT_EQ(m.prefs().getInt(prefkeys::kReward), 1000);
    }
    // Exactly one of the two buttons is active: next in level mode, home otherwise.
    EXPECT_EQ(g.next_btn->activeSelf(), c.levelMode);
    EXPECT_EQ(g.Home_btn->activeSelf(), !c.levelMode);
}

INSTANTIATE_TEST_SUITE_P(Modes, OpponentModeTest,
                         ::testing::Values(ModeCase{"LevelThree", 1, 3, true},
                                           ModeCase{"LevelModeAnyNonZero", 7, 10, true},
                                           ModeCase{"RandomIgnoresLevel", 0, 9, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OpponentChoice, RandomOpponentStaysWithinTheFirstEight) {
    std::vector<bool> seen(11, false);
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        MatchHost m("OfflineFight", {}, seed);
        std::string err;
        ASSERT_TRUE(m.boot(err)) << err;
        const int e = indexIn(m.manager().Enemies, m.manager().Enemy);
        ASSERT_GE(e, 0);
        ASSERT_LT(e, 8) << "seed " << seed;
        seen[std::size_t(e)] = true;
    }
    // Twelve fixed seeds need to reach only three different opponents. Which ones they are is left
    // open, so a changed draw order does not by itself fail the test.
    EXPECT_GE(std::count(seen.begin(), seen.end(), true), 3) << "the draw should vary with the seed";
}

// One stored number that lies outside its list, written under the preference key it belongs to.
struct StoredCase {
    const char* name;
    const char* key;
    int value;
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class StoredOutOfRangeTest : public ::testing::TestWithParam<StoredCase> {};

// A damaged or hand-edited store must not index past the lists.
TEST_P(StoredOutOfRangeTest, FallsBackToFirstEntryWithWarning) {
    const StoredCase& c = GetParam();
    MatchHost m("OfflineFight", [&](PrefStore& p) {
        // Valid values go in first, then the case overwrites one of them: for PlayerNegative the
        // player goes from 1 to -1 while the level stays 1. The valid choice is 1 rather than 0 so
        // that a fallback to the first entry can be told from a choice that was kept.
        p.setInt(prefkeys::kSelectEnemyMod, 1);
        p.setInt(prefkeys::kLevel, 1);
        p.setInt(prefkeys::kPlayerSelected, 1);
        p.setInt(c.key, c.value);
    });
    // Created before boot, because the warning is expected while the scene loads.
    LogCapture log;
    std::string err;
    ASSERT_TRUE(m.boot(err)) << err;
    FKManage& g = m.manager();
    // Only the list with the bad index falls back to entry 0; the other keeps its stored entry 1.
    const bool player = std::string(c.key) == prefkeys::kPlayerSelected;
    EXPECT_EQ(g.LocalPlayer, player ? g.Players[0] : g.Players[1]);
    EXPECT_EQ(g.Enemy, player ? g.Enemies[1] : g.Enemies[0]);
    bool warned = false;
    for (auto& e : log.entries())
        warned |= e.level == LogLevel::Warning && e.text.find(c.key) != std::string::npos;
    EXPECT_TRUE(warned);
    m.frames(3);
    EXPECT_TRUE(g.LocalPlayer->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Values, StoredOutOfRangeTest,
                         ::testing::Values(StoredCase{"PlayerPastRoster", "Player_Selected", 6},
                                           StoredCase{"PlayerNegative", "Player_Selected", -1},
                                           StoredCase{"LevelPastLadder", "Level", 11},
                                           StoredCase{"LevelHuge", "Level", 1000000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OpponentChoice, PracticeKeepsTheDesignersTargetAndPlacesOnlyThePlayer) {
    MatchHost m("Practice", [](PrefStore& p) {
        p.setInt(prefkeys::kPlayerSelected, 4);
        p.setInt(prefkeys::kSelectEnemyMod, 0);
    });
    std::string err;
    ASSERT_TRUE(m.boot(err)) << err;
    FKManage& g = m.manager();
    GameObject* target = m.engine().findById("practice_target");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(g.Enemy, target);
    // The fight scene writes a reward of 1000 for the same enemyMod of 0; here the key must not
    // appear at all.
    EXPECT_FALSE(m.prefs().hasKey(prefkeys::kReward));

    // Taken before the first frame, so a move by the manager during the next five frames would
    // show.
    const glm::vec3 targetAt = target->transform().position();
    m.frames(5);
    EXPECT_EQ(g.LocalPlayer, g.Players[4]);
    for (std::size_t i = 0; i < g.Players.size(); ++i)
        EXPECT_EQ(g.Players[i]->activeInHierarchy(), i == 4) << "player " << i;
    EXPECT_NEAR(glm::distance(g.LocalPlayer->transform().position(), g.L_pos->transform().position()), 0.0f,
                0.05f);
    // The target is not moved to the opponent's mark by the manager.
    EXPECT_NEAR(glm::distance(target->transform().position(), targetAt), 0.0f, 0.05f);
    // The target carries no User_Stats, so enemy(), which dereferences that pointer, cannot be
    // used in this scene.
    EXPECT_EQ(m.stats(target), nullptr);
}

}  // namespace
}  // namespace rh::test
