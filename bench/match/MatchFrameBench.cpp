// One headless frame of the offline fight with both fighters in the ring.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "app/GameHost.h"
#include "fighters/User_Stats.h"
#include "match/FKManage.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

void BM_OfflineFightFrame(benchmark::State& state) {
    rh::setLogToStderr(false);
    auto dir = std::filesystem::temp_directory_path() / ("rh_bench_match_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    rh::app::AppOptions o;
    o.headless = true;
    o.scene = "OfflineFight";
    o.dataDir = dir.string();
    o.seed = 7;
    o.quiet = true;
    {
        rh::app::GameHost host(o);
        std::string err;
        if (!host.boot(err)) {
            state.SkipWithError(err.c_str());
            return;
        }
        // Past the intro and the bell: the round is running and both fighters act.
        auto* g = host.engine().findWithTag("GameSettings")->getComponent<rh::FKManage>();
        for (int i = 0; i < 600 && !g->RoundStarted; ++i) host.frame();
        // No knockout during the measurement: the fight goes on at full cost.
        for (auto* f : {g->LocalPlayer, g->Enemy})
            if (auto* s = f->getComponent<rh::User_Stats>()) s->Health = 1e9f;
        for (auto _ : state) host.frame();
        state.counters["round_running"] = g->RoundStarted ? 1 : 0;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OfflineFightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
