// A whole attract-mode match headless (both fighters played by the computer,
// the crowd, physics, no rendering): how many seconds of game time one
// second of wall time simulates.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

#include "app/AttractMode.h"
#include "app/GameHost.h"
#include "app/MatchWatch.h"
#include "platform/core/Log.h"

namespace {

void BM_AttractMatch(benchmark::State& state) {
    rh::setLogToStderr(false);
    auto dir = std::filesystem::temp_directory_path() / ("rh_bench_attract_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    double gameSeconds = 0, wallSeconds = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        rh::app::AppOptions o;
        o.headless = true;
        o.scene = "OfflineFight";
        o.dataDir = dir.string();
        o.seed = seed++;
        rh::app::GameHost host(o);
        std::string err;
        if (!host.boot(err) || !rh::app::enableAttractMode(host.engine())) {
            state.SkipWithError(err.c_str());
            return;
        }
        rh::app::MatchWatch watch(host.engine());
        auto start = std::chrono::steady_clock::now();
        while (!watch.over() && host.framesRun() < 60L * 600) {
            host.frame();
            watch.afterFrame();
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += host.engine().time().gameTime;
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AttractMatch)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
