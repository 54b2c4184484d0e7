// The scripted players of --balance do what their names say, through the
// real keyboard input of a shipped fight: the beginner presses punch and
// kick at a human pace and nothing else, the turtle only holds Block, the
// masher presses as fast as a thumb can.
#include <gtest/gtest.h>

#include <vector>

#include "MatchHost.h"
#include "app/HumanLikePlayer.h"
#include "app/MatchWatch.h"
#include "common/PrefKeys.h"
#include "platform/core/Engine.h"

namespace rh::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Watched {
    std::vector<double> presses;  // game time of each punch or kick press
    int framesBlocking = 0;
    int framesWalking = 0;
    int frames = 0;
};

Watched watch(app::PlayerStyle style, float seconds) {
    MatchHost m("OfflineFight");
    std::string err;
    Watched w;
    EXPECT_TRUE(m.boot(err)) << err;
    EXPECT_TRUE(app::enableHumanLikePlayer(m.engine(), style));
    EXPECT_TRUE(m.startRound(kDt));
    m.local().Health = m.enemy().Health = 1e9f;  // nobody falls while we watch
    Input& in = m.engine().input();
    bool down = false;
    for (int i = 0; i < int(seconds / kDt); ++i) {
        m.frame(kDt);
        const bool pressing = in.getButton("Punch") || in.getButton("Kick");
        if (pressing && !down) w.presses.push_back(m.engine().time().gameTime);
        down = pressing;
        w.framesBlocking += in.getButton("Block");
        w.framesWalking += in.getAxis("Horizontal") != 0.0f || in.getAxis("Vertical") != 0.0f;
        ++w.frames;
    }
    return w;
}

void expectGaps(const Watched& w, double lo, double hi) {
    ASSERT_GE(w.presses.size(), 5u);
    for (std::size_t i = 1; i < w.presses.size(); ++i) {
        const double gap = w.presses[i] - w.presses[i - 1];
        EXPECT_GE(gap, lo - kDt) << "press " << i;
        EXPECT_LE(gap, hi + 2 * kDt) << "press " << i;
    }
}

TEST(BalancePlayers, TheBeginnerPressesPunchAndKickAtAHumanPaceAndNothingElse) {
    const Watched w = watch(app::PlayerStyle::Beginner, 20.0f);
    expectGaps(w, 0.3, 0.8);
    EXPECT_EQ(w.framesBlocking, 0);
    EXPECT_EQ(w.framesWalking, 0);
}

TEST(BalancePlayers, TheTurtleHoldsBlockFromTheFirstFrameAndPressesNothing) {
    const Watched w = watch(app::PlayerStyle::Turtle, 20.0f);
    EXPECT_TRUE(w.presses.empty());
    EXPECT_EQ(w.framesBlocking, w.frames);
    EXPECT_EQ(w.framesWalking, 0);
}

TEST(BalancePlayers, TheMasherPressesEveryTenthToFifthOfASecondAndNeverBlocks) {
    const Watched w = watch(app::PlayerStyle::Masher, 10.0f);
    EXPECT_EQ(w.framesBlocking, 0);
    // Between presses only while in reach; the close-range ones keep the pace.
    ASSERT_GE(w.presses.size(), 20u);
    int quick = 0;
    for (std::size_t i = 1; i < w.presses.size(); ++i)
        quick += w.presses[i] - w.presses[i - 1] <= 0.2 + 2 * kDt;
    EXPECT_GT(quick, int(w.presses.size()) / 2);
}

// Holding Block from the first frame never wins: the ladder's opponents
// wear the guard down and knock the turtle out before the clock runs out,
// from level 3 up within 90 s of fighting.
struct TurtleCase {
    int level;
    std::uint64_t seed;
};
void PrintTo(const TurtleCase& c, std::ostream* os) { *os << "level " << c.level << " seed " << c.seed; }

class HeldGuard : public ::testing::TestWithParam<TurtleCase> {};

TEST_P(HeldGuard, NeverWinsAndFallsByKnockout) {
    const TurtleCase& c = GetParam();
    MatchHost m(
        "OfflineFight",
        [&](PrefStore& p) {
            p.setInt(prefkeys::kSelectEnemyMod, 1);
            p.setInt(prefkeys::kLevel, c.level);
        },
        c.seed);
    std::string err;
    ASSERT_TRUE(m.boot(err)) << err;
    ASSERT_TRUE(app::enableHumanLikePlayer(m.engine(), app::PlayerStyle::Turtle));
    app::MatchWatch watch(m.engine());
    for (int i = 0; i < 60 * 200 && !watch.over(); ++i) {
        m.frame(kDt);
        watch.afterFrame();
    }
    ASSERT_TRUE(watch.over());
    const app::MatchResult& r = watch.result();
    EXPECT_FALSE(r.playerWon);
    EXPECT_FALSE(r.draw);
    EXPECT_FALSE(r.timeOut) << "knocked out, not outlasted";
    if (c.level >= 3) {
        EXPECT_LT(r.endTime - r.fightStart, 90.0) << "seconds of fighting";
    }
}

INSTANTIATE_TEST_SUITE_P(Ladder, HeldGuard,
                         ::testing::Values(TurtleCase{1, 3}, TurtleCase{1, 11}, TurtleCase{5, 3},
                                           TurtleCase{5, 11}, TurtleCase{10, 3}, TurtleCase{10, 11}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) + "Seed" +
                                    std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace rh::test
