// Whole attract-mode matches headless (the computer on both sides, physics,
// no rendering), from an empty process state to the end of the match:
// how many seconds of game one second of work simulates, start-up
// included. Start-up (the host, its services and the fight scene) is also
// reported on its own. A match still running after ten minutes of game is
// a stalemate: it is left out of the figures and counted.
#include <benchmark/benchmark.h>

#include "MatchClock.h"
#include "app/MatchWatch.h"
#include "platform/core/Log.h"

namespace {

using namespace rh::bench;

constexpr std::uint64_t kSeeds = 8;

void BM_AttractMatch(benchmark::State& state) {
    rh::setLogToStderr(false);
    ScratchData data("attract");
    double gameS = 0, cpuS = 0, wallS = 0, startCpuS = 0, startWallS = 0, playCpuS = 0;
    int matches = 0, stalemates = 0;
    for (auto _ : state) {
        for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
            const double cpu0 = cpuSeconds(), wall0 = wallSeconds();
            std::string err;
            auto host = bootAttractMatch(data.path(), seed, err);
            if (!host) return state.SkipWithError(err.c_str());
            rh::app::MatchWatch watch(host->engine());
            const double cpu1 = cpuSeconds(), wall1 = wallSeconds();
            while (!watch.over() && host->framesRun() < kStalemateFrames) {
                host->frame();
                watch.afterFrame();
            }
            const double cpu2 = cpuSeconds(), wall2 = wallSeconds();
            if (!watch.over()) {
                ++stalemates;
                continue;
            }
            ++matches;
            gameS += host->engine().time().gameTime;
            cpuS += cpu2 - cpu0;
            wallS += wall2 - wall0;
            startCpuS += cpu1 - cpu0;
            startWallS += wall1 - wall0;
            playCpuS += cpu2 - cpu1;
        }
    }
    if (matches == 0) return state.SkipWithError("every match was a stalemate");
    // The goal's figure: game time over CPU time, start-up included.
    state.counters["realtime_x"] = gameS / cpuS;
    state.counters["realtime_x_wall"] = gameS / wallS;
    state.counters["play_only_x"] = gameS / playCpuS;
    state.counters["startup_ms"] = 1000.0 * startCpuS / matches;
    state.counters["startup_ms_wall"] = 1000.0 * startWallS / matches;
    state.counters["game_s_per_match"] = gameS / matches;
    state.counters["matches"] = matches;
    state.counters["stalemates"] = stalemates;
}
BENCHMARK(BM_AttractMatch)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
