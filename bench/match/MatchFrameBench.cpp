// One frame of the fight scene as the player sees it: game logic,
// animation (the crowd too, as when the scene is drawn) and physics, in
// real attract matches from the bell to the end of the match and five
// seconds past it (the knockout, the loser falling limp, the result screen). Each frame is timed on its own;
// mean and 99th percentile are reported in CPU time of this thread (one core), with wall time beside them.
#include <benchmark/benchmark.h>
#include <time.h>

#include "MatchClock.h"
#include "app/MatchWatch.h"
#include "match/FKManage.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

using namespace rh::bench;

double threadCpuSeconds() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

constexpr std::uint64_t kSeeds = 4;
constexpr int kFramesAfterMatch = 300;

void BM_FightFrame(benchmark::State& state) {
    rh::setLogToStderr(false);
    ScratchData data("frame");
    std::vector<double> cpuUs, wallUs;
    long afterKnockout = 0, stalemates = 0;
    for (auto _ : state) {
        for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
            std::string err;
            auto host = bootAttractMatch(data.path(), seed, err);
            if (!host) return state.SkipWithError(err.c_str());
            // Something draws the scene: the crowd's animators run.
            host->setRendering(true);
            rh::app::MatchWatch watch(host->engine());
            auto* manager = host->engine().findObjectOfType<rh::FKManage>(true);
            while (!manager->RoundStarted && host->framesRun() < 60L * 60) {
                host->frame();
                watch.afterFrame();
            }
            if (!manager->RoundStarted) return state.SkipWithError("the round never started");
            int afterMatch = 0;
            while (afterMatch < kFramesAfterMatch && host->framesRun() < kStalemateFrames) {
                if (watch.over()) ++afterMatch;
                const double c0 = threadCpuSeconds(), w0 = wallSeconds();
                host->frame();
                const double c1 = threadCpuSeconds(), w1 = wallSeconds();
                watch.afterFrame();
                cpuUs.push_back(1e6 * (c1 - c0));
                wallUs.push_back(1e6 * (w1 - w0));
                if (watch.result().knockedOut) ++afterKnockout;
            }
            if (!watch.over()) ++stalemates;
        }
    }
    double sum = 0, wallSum = 0;
    for (double v : cpuUs) sum += v;
    for (double v : wallUs) wallSum += v;
    const double n = double(cpuUs.size());
    state.counters["mean_us"] = sum / n;
    state.counters["p99_us"] = quantile(cpuUs, 0.99);
    state.counters["max_us"] = cpuUs.empty() ? 0.0 : cpuUs.back();
    state.counters["wall_mean_us"] = wallSum / n;
    state.counters["wall_p99_us"] = quantile(wallUs, 0.99);
    state.counters["frames"] = n;
    state.counters["frames_after_ko"] = double(afterKnockout);
    state.counters["stalemates"] = double(stalemates);
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
