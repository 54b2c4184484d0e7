// The same seeded matches at 30, 60 and 144 frames per second: the game's
// rates run in game time, so the matches last about as long at every frame
// rate (the random draws fall on other frames, so single matches differ).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MatchHost.h"
#include "app/HumanLikePlayer.h"
#include "app/MatchWatch.h"
#include "frontend/PrefKeys.h"

namespace rh::test {
namespace {

double meanOf(const std::vector<double>& v) {
    double sum = 0.0;
    for (double x : v) sum += x;
    return sum / double(v.size());
}

double matchLength(std::uint64_t seed, float fps) {
    MatchHost m(
        "OfflineFight",
        [](PrefStore& p) {
            p.setInt(prefkeys::kSelectEnemyMod, 1);
            p.setInt(prefkeys::kLevel, 2);
        },
        seed, fps);
    std::string err;
    if (!m.boot(err) || !app::enableHumanLikePlayer(m.engine(), app::PlayerStyle::Human)) return -1.0;
    app::MatchWatch watch(m.engine());
    const int cap = int(fps * 240.0f);
    for (int i = 0; i < cap && !watch.over(); ++i) {
        m.frame();
        watch.afterFrame();
    }
    return watch.over() ? watch.result().endTime : -1.0;
}

TEST(FrameRate, SeededMatchesLastAboutAsLongAtThirtySixtyAndOneHundredFortyFourFps) {
    std::vector<double> means;  // mean match length per frame rate
    for (float fps : {30.0f, 60.0f, 144.0f}) {
        std::vector<double> lengths;
        for (std::uint64_t seed = 1; seed <= 10; ++seed) {
            const double t = matchLength(seed, fps);
            ASSERT_GT(t, 0.0) << "seed " << seed << " at " << fps << " fps did not finish";
            lengths.push_back(t);
        }
        means.push_back(meanOf(lengths));
    }
    const auto [lo, hi] = std::minmax_element(means.begin(), means.end());
    // A tenth of a seeded match is about 8 s: healing per frame (2.4 times as
    // fast at 144 fps) stretches the fast frame rate's matches well past it.
    EXPECT_LE(*hi - *lo, 8.0) << "mean lengths " << means[0] << ", " << means[1] << ", " << means[2] << " s";
}

}  // namespace
}  // namespace rh::test
