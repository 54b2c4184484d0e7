// The same seeded matches at 30, 60 and 144 frames per second: the game's
// rates run in game time, so the fights go about as fast at every frame
// rate (the random draws fall on other frames, so single matches differ).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MatchHost.h"
#include "app/HumanLikePlayer.h"
#include "common/PrefKeys.h"

namespace rh::test {
namespace {

double meanOf(const std::vector<double>& v) {
    double sum = 0.0;
    for (double x : v) sum += x;
    return sum / double(v.size());
}

// Game seconds from the start of the round until either fighter is down to
// half health: half a match, with half the spread of a whole one.
double halfMatch(std::uint64_t seed, float fps) {
    MatchHost m(
        "OfflineFight",
        [](PrefStore& p) {
            p.setInt(prefkeys::kSelectEnemyMod, 1);
            p.setInt(prefkeys::kLevel, 2);
        },
        seed, fps);
    std::string err;
    if (!m.boot(err) || !app::enableHumanLikePlayer(m.engine(), app::PlayerStyle::Human)) return -1.0;
    if (!m.runUntil([&] { return m.manager().RoundStarted; }, int(fps * 10.0f), 1.0f / fps)) return -1.0;
    const double start = m.engine().time().gameTime;
    const int cap = int(fps * 180.0f);
    for (int i = 0; i < cap; ++i) {
        if (std::min(m.local().Health, m.enemy().Health) < 50.0f) return m.engine().time().gameTime - start;
        m.frame();
    }
    return -1.0;
}

TEST(FrameRate, SeededMatchesRunAboutAsFastAtThirtySixtyAndOneHundredFortyFourFps) {
    std::vector<double> means;  // mean time to half health per frame rate
    for (float fps : {30.0f, 60.0f, 144.0f}) {
        std::vector<double> lengths;
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            const double t = halfMatch(seed, fps);
            ASSERT_GT(t, 0.0) << "seed " << seed << " at " << fps << " fps: nobody lost half their health";
            lengths.push_back(t);
        }
        means.push_back(meanOf(lengths));
    }
    const auto [lo, hi] = std::minmax_element(means.begin(), means.end());
    // Half a match takes about 30 s. Healing once per frame (2.4 times as
    // fast at 144 fps as at 60) puts the frame rates 12 s apart; game-time
    // rates keep them within 6 (what is left is the computer's reaction,
    // which comes a frame later at low frame rates).
    EXPECT_LE(*hi - *lo, 6.0) << "mean times " << means[0] << ", " << means[1] << ", " << means[2] << " s";
}

}  // namespace
}  // namespace rh::test
