// What a won ladder fight earns and what every fight leaves in the store:
// one to three stars by how it was won (kept at the level's best), the
// figures on the result screen, and the career record.
#include <gtest/gtest.h>

#include "MatchHost.h"
#include "common/PrefKeys.h"
#include "match/FightFigures.h"
#include "platform/components/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rh::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kLevel = 3;
constexpr const char* kNext = "hud/win_screen/win_panel/next_btn";
constexpr const char* kWinRestart = "hud/win_screen/win_panel/win_restart_btn";

MatchHost::Preset ladder(int storedStars, const std::function<void(PrefStore&)>& more = {}) {
    return [=](PrefStore& p) {
        p.setInt(prefkeys::kSelectEnemyMod, 1);
        p.setInt(prefkeys::kLevel, kLevel);
        p.setInt(prefkeys::kUnlockLevel, kLevel);
        if (storedStars) p.setInt(prefkeys::levelStarsKey(kLevel), storedStars);
        if (more) more(p);
    };
}

class Fight {
public:
    explicit Fight(const MatchHost::Preset& preset) : m("OfflineFight", preset) {
        std::string err;
        booted = m.boot(err) && m.startRound(kDt);
        EXPECT_TRUE(booted) << err;
    }
    FightFigures& figures() { return *m.manager().getComponent<FightFigures>(); }
    bool onScreen(const char* path) {
        GameObject* o = m.engine().findByPath(path);
        return o && o->activeInHierarchy();
    }
    // The player's fighter goes down under a heavy blow and gets up again.
    void knockDownThePlayer() {
        auto* anim = m.manager().LocalPlayer->getComponent<Animator>();
        anim->setFloat("HitID", 3.0f);
        anim->setTrigger("Hit");
        ASSERT_TRUE(m.runUntil([&] { return anim->currentStateIs("Fall"); }, 300, kDt));
        ASSERT_TRUE(m.runUntil([&] { return anim->currentStateIs("Locomotion"); }, 900, kDt));
    }
    // Ends the fight with the player at this health (no longer healing: a
    // tired fighter does not regenerate) and waits for the result screen.
    void endWith(float health, bool playerWins, const char* screen) {
        m.local().Stamina = 30.0f;
        m.local().Health = health;
        (playerWins ? m.enemy() : m.local()).Health = 0.0f;
        ASSERT_TRUE(m.runUntil([&] { return onScreen(screen); }, 60 * 8, kDt)) << screen;
    }
    int pref(std::string_view key) { return m.prefs().getInt(key); }
    // A button of the result screen, pressed as the focus would press it.
    void press(const char* path) {
        ASSERT_TRUE(onScreen(path)) << path;
        m.engine().findByPath(path)->getComponent<ui::Button>()->click();
        m.frame(kDt);
    }

    MatchHost m;
    bool booted = false;
};

struct StarCase {
    const char* name;
    float health;
    bool knockedDown;
    int stars;
};
void PrintTo(const StarCase& c, std::ostream* os) { *os << c.name; }

class Stars : public ::testing::TestWithParam<StarCase> {};

TEST_P(Stars, AWinEarnsThemByHowItWasWon) {
    const StarCase& c = GetParam();
    Fight f(ladder(0));
    ASSERT_TRUE(f.booted);
    if (c.knockedDown) f.knockDownThePlayer();
    f.endWith(c.health, true, "hud/win_screen");
    FightFigures& fig = f.figures();
    EXPECT_EQ(fig.StarsEarned, c.stars);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fig.StarImages[std::size_t(i)]->color, i < c.stars ? fig.StarLit : fig.StarDim)
            << "star " << i;
    f.press(kNext);
    EXPECT_EQ(f.pref(prefkeys::levelStarsKey(kLevel)), c.stars);
}

INSTANTIATE_TEST_SUITE_P(Edges, Stars,
                         ::testing::Values(StarCase{"EightyLeftNeverDownThree", 80.0f, false, 3},
                                           StarCase{"JustUnderEightyTwo", 79.99f, false, 2},
                                           StarCase{"EightyLeftButKnockedDownTwo", 80.0f, true, 2},
                                           StarCase{"HalfLeftTwo", 50.0f, false, 2},
                                           StarCase{"JustUnderHalfOne", 49.99f, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StarsKept, AWorseWinKeepsTheLevelsBestAndALossEarnsNone) {
    Fight won(ladder(3));
    ASSERT_TRUE(won.booted);
    won.endWith(40.0f, true, "hud/win_screen");
    EXPECT_EQ(won.figures().StarsEarned, 1);
    EXPECT_EQ(won.figures().BestStars, 3);
    won.press(kWinRestart);
    EXPECT_EQ(won.pref(prefkeys::levelStarsKey(kLevel)), 3);
    EXPECT_EQ(won.pref(prefkeys::kRecordWins), 1) << "the worse win still counts";

    Fight lost(ladder(2));
    ASSERT_TRUE(lost.booted);
    lost.endWith(90.0f, false, "hud/lose_screen");
    EXPECT_EQ(lost.figures().StarsEarned, 0);
    EXPECT_EQ(lost.pref(prefkeys::levelStarsKey(kLevel)), 2);
}

void someRecord(PrefStore& p) {
    p.setInt(prefkeys::kRecordFights, 4);
    p.setInt(prefkeys::kRecordWins, 2);
    p.setInt(prefkeys::kRecordLosses, 1);
    p.setInt(prefkeys::kRecordDraws, 1);
    p.setInt(prefkeys::kRecordKnockouts, 2);
    p.setFloat(prefkeys::levelBestTimeKey(kLevel), 999.0f);
}

TEST(Record, AWinByKnockoutCountsAsFoughtWonAndKnockedOutWithItsTime) {
    Fight f(ladder(0, someRecord));
    ASSERT_TRUE(f.booted);
    f.m.frames(90, kDt);
    f.endWith(60.0f, true, "hud/win_screen");
    const float fought = f.figures().FightSeconds;
    // The figures card shows the time and both sides' blows.
    auto* rival =
        f.m.engine().findByPath("hud/win_screen/win_figures/win_fig_rival")->getComponent<ui::Text>();
    EXPECT_EQ(rival->text.substr(0, 5), "0:02\n");
    // Shown again on every frame; recorded by the exit, once.
    f.m.frames(60, kDt);
    f.press(kNext);
    f.m.frames(5, kDt);
    EXPECT_EQ(f.pref(prefkeys::kRecordFights), 5);
    EXPECT_EQ(f.pref(prefkeys::kRecordWins), 3);
    EXPECT_EQ(f.pref(prefkeys::kRecordLosses), 1);
    EXPECT_EQ(f.pref(prefkeys::kRecordDraws), 1);
    EXPECT_EQ(f.pref(prefkeys::kRecordKnockouts), 3);
    const float best = f.m.prefs().getFloat(prefkeys::levelBestTimeKey(kLevel));
    EXPECT_NEAR(best, fought, 1e-4f);
    EXPECT_NEAR(best, 1.5f, 0.1f) << "the time fought, from the bell to the knockout";
}

// A won fight's record goes into the store with its reward and unlock, in
// the exit's one batch: while the win screen waits for the player none of
// them is there, after its exit all of them are.
TEST(Record, AWinIsStoredWithItsRewardAndUnlockInOneCommit) {
    Fight f(ladder(0, [](PrefStore& p) {
        p.setInt(prefkeys::kUnlockLevel, kLevel - 1);
        p.setInt(prefkeys::kReward, 500);
        p.setInt(prefkeys::kCash, 20);
    }));
    ASSERT_TRUE(f.booted);
    f.endWith(90.0f, true, "hud/win_screen");
    f.m.frames(30, kDt);
    EXPECT_EQ(f.figures().StarsEarned, 3);
    EXPECT_EQ(f.pref(prefkeys::levelStarsKey(kLevel)), 0);
    EXPECT_EQ(f.pref(prefkeys::kRecordFights), 0);
    EXPECT_EQ(f.pref(prefkeys::kCash), 20);
    f.press(kNext);
    EXPECT_EQ(f.pref(prefkeys::kCash), 520);
    EXPECT_EQ(f.pref(prefkeys::kUnlockLevel), kLevel);
    EXPECT_EQ(f.pref(prefkeys::levelStarsKey(kLevel)), 3);
    EXPECT_EQ(f.pref(prefkeys::kRecordFights), 1);
    EXPECT_EQ(f.pref(prefkeys::kRecordWins), 1);
    EXPECT_GT(f.m.prefs().getFloat(prefkeys::levelBestTimeKey(kLevel)), 0.0f);
}

TEST(Record, ALossCountsAsFoughtAndLostAndKeepsTheBestTime) {
    Fight f(ladder(0, someRecord));
    ASSERT_TRUE(f.booted);
    f.endWith(60.0f, false, "hud/lose_screen");
    EXPECT_EQ(f.pref(prefkeys::kRecordFights), 5);
    EXPECT_EQ(f.pref(prefkeys::kRecordWins), 2);
    EXPECT_EQ(f.pref(prefkeys::kRecordLosses), 2);
    EXPECT_EQ(f.pref(prefkeys::kRecordKnockouts), 2);
    EXPECT_EQ(f.m.prefs().getFloat(prefkeys::levelBestTimeKey(kLevel)), 999.0f);
    EXPECT_TRUE(f.onScreen("hud/lose_screen/lose_figures"));
}

}  // namespace
}  // namespace rh::test
