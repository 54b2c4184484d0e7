// The CPU side of drawing the real fight scene: camera, lighting and the
// draw list for the arena, two fighters and 100 spectators, each frame.
// Measured against the GL-free backend, so only our own work counts.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/GameHost.h"
#include "content/ArenaView.h"
#include "platform/core/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"

namespace {

// The fight scene booted headless, 400 frames in (past the intro and the
// bell), with the crowd animating as it would on screen.
struct FightScene {
    std::filesystem::path dir;
    std::unique_ptr<rh::app::GameHost> host;
    std::string error;

    explicit FightScene(const char* tag) {
        rh::setLogToStderr(false);
        dir = std::filesystem::temp_directory_path() / (std::string(tag) + std::to_string(::getpid()));
        rh::app::AppOptions o;
        o.headless = true;
        o.scene = "OfflineFight";
        o.dataDir = dir.string();
        host = std::make_unique<rh::app::GameHost>(o);
        if (!host->boot(error)) return;
        host->setRendering(true);
        for (int i = 0; i < 400; ++i) host->frame();
    }
    ~FightScene() {
        host.reset();
        std::filesystem::remove_all(dir);
    }
    bool ok() const { return error.empty(); }
};

void BM_FightSceneDrawList(benchmark::State& state) {
    FightScene scene("rh_bench_view_");
    if (!scene.ok()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    rh::render::NullRenderer backend;
    rh::RenderSystem view(scene.host->engine(), backend);
    rh::addArenaDrawers(view);
    rh::render::FrameView frame;
    rh::render::DrawList list;
    for (auto _ : state) {
        view.buildFrame(frame, list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = double(list.items.size());
    state.counters["batches"] = double(list.batches.size());
}
BENCHMARK(BM_FightSceneDrawList)->Unit(benchmark::kMicrosecond);

// A whole frame of the fight scene as the window runs it, less the GPU:
// game logic, physics, 102 animators with skinning and the draw list.
void BM_FightSceneFrameWithCrowd(benchmark::State& state) {
    FightScene scene("rh_bench_view2_");
    if (!scene.ok()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    rh::render::NullRenderer backend;
    rh::RenderSystem view(scene.host->engine(), backend);
    rh::addArenaDrawers(view);
    scene.host->engine().addSystem(&view);
    for (auto _ : state) scene.host->frame();
    scene.host->engine().removeSystem(&view);
}
BENCHMARK(BM_FightSceneFrameWithCrowd)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
