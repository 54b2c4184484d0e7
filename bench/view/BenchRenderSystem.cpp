// The CPU side of drawing the real fight scene: camera, lighting and the
// draw list for the arena, two fighters and 100 spectators, each frame.
// Measured against the GL-free backend, so only our own work counts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "app/GameHost.h"
#include "platform/core/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/view/RenderSystem.h"

namespace {

void BM_FightSceneDrawList(benchmark::State& state) {
    rh::setLogToStderr(false);
    auto dir = std::filesystem::temp_directory_path() / ("rh_bench_view_" + std::to_string(::getpid()));
    rh::app::AppOptions o;
    o.headless = true;
    o.scene = "OfflineFight";
    o.dataDir = dir.string();
    {
        rh::app::GameHost host(o);
        std::string err;
        if (!host.boot(err)) {
            state.SkipWithError(err.c_str());
            return;
        }
        host.setRendering(true);  // the crowd animates as it would on screen
        rh::render::NullRenderer backend;
        rh::RenderSystem view(host.engine(), backend);
        for (int i = 0; i < 400; ++i) host.frame();
        rh::render::FrameView frame;
        rh::render::DrawList list;
        for (auto _ : state) {
            view.buildFrame(frame, list);
            benchmark::DoNotOptimize(list.items.data());
        }
        state.counters["items"] = double(list.items.size());
        state.counters["instances"] = list.batches.empty() ? 0.0 : double(list.batches[0].count);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FightSceneDrawList)->Unit(benchmark::kMicrosecond);

// A whole frame of the fight scene as the window runs it, less the GPU:
// game logic, physics, 102 animators with skinning and the draw list.
void BM_FightSceneFrameWithCrowd(benchmark::State& state) {
    rh::setLogToStderr(false);
    auto dir = std::filesystem::temp_directory_path() / ("rh_bench_view2_" + std::to_string(::getpid()));
    rh::app::AppOptions o;
    o.headless = true;
    o.scene = "OfflineFight";
    o.dataDir = dir.string();
    {
        rh::app::GameHost host(o);
        std::string err;
        if (!host.boot(err)) {
            state.SkipWithError(err.c_str());
            return;
        }
        host.setRendering(true);
        rh::render::NullRenderer backend;
        rh::RenderSystem view(host.engine(), backend);
        host.engine().addSystem(&view);
        for (int i = 0; i < 400; ++i) host.frame();
        for (auto _ : state) host.frame();
        host.engine().removeSystem(&view);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FightSceneFrameWithCrowd)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
