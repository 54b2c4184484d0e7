// Frame cost of the arena (two fighters, 100 spectators) at 1280×720 on
// whatever GL the machine has (Mesa llvmpipe on CI), and separately the CPU
// side of a frame: poses to skinning matrices, the draw list and the packed
// per-instance and uniform data. The CPU side should stay under 2 ms.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "content/ArenaLighting.h"
#include "content/ArenaShowcase.h"
#include "content/MannequinMesh.h"
#include "platform/anim/Skeleton.h"
#include "platform/render/FramePacker.h"
#include "platform/render/gl/OffscreenContext.h"
#include "platform/render/gl/Renderer.h"

using namespace rh;
using namespace rh::render;

namespace {

struct Scene {
    std::unique_ptr<Renderer> renderer;
    ArenaShowcase showcase;
    std::string error;

    bool ready() const { return renderer != nullptr; }

    // One context for the program; a renderer per anti-aliasing setting.
    static Scene& get(int msaa = 4) {
        static std::unique_ptr<OffscreenContext> context;
        static std::string contextError;
        static std::map<int, Scene> scenes;
        if (!context && contextError.empty()) {
            setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
            context = OffscreenContext::create(GlApi::Desktop33, &contextError);
            if (!context && contextError.empty()) contextError = "unknown";
        }
        auto it = scenes.find(msaa);
        if (it != scenes.end()) return it->second;
        Scene& sc = scenes[msaa];
        if (!context) {
            sc.error = contextError;
            return sc;
        }
        RendererConfig config;
        config.msaaSamples = msaa;
        sc.renderer = Renderer::create(config, &sc.error);
        if (sc.renderer && !sc.showcase.create(*sc.renderer)) sc.renderer.reset();
        return sc;
    }
};

// Argument: MSAA samples (4 is the default; 0 shows what anti-aliasing costs
// on the software rasteriser).
void BM_ArenaFrame1280x720(benchmark::State& state) {
    Scene& s = Scene::get(int(state.range(0)));
    if (!s.ready()) {
        state.SkipWithError(("no GL context: " + s.error).c_str());
        return;
    }
    FrameView view;
    view.viewport = {1280, 720};
    DrawList list;
    float t = 0.0f;
    for (auto _ : state) {
        s.showcase.buildFrame(t, view, list);
        view.camera = broadcastCamera();
        s.renderer->render(view, list);
        glFinish();
        t += 1.0f / 60.0f;
    }
    state.counters["triangles"] = double(s.renderer->stats().triangles);
    state.counters["draw_calls"] = s.renderer->stats().drawCalls;
}
BENCHMARK(BM_ArenaFrame1280x720)
    ->ArgName("msaa")
    ->Arg(4)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// Everything a frame costs before GL is touched.
void BM_ArenaFrameCpuSide(benchmark::State& state) {
    Scene& s = Scene::get();
    if (!s.ready()) {
        state.SkipWithError(("no GL context: " + s.error).c_str());
        return;
    }
    FrameView view;
    view.viewport = {1280, 720};
    DrawList list;
    FramePacker packer;
    PackedFrame packed;
    float t = 0.0f;
    for (auto _ : state) {
        s.showcase.buildFrame(t, view, list);
        packer.pack(view, list, s.renderer->meshKinds(), packed);
        benchmark::DoNotOptimize(packed.instances.data());
        t += 1.0f / 60.0f;
    }
    state.counters["instances"] = double(packed.instances.size());
    state.counters["palette_rows"] = packed.paletteRows();
}
BENCHMARK(BM_ArenaFrameCpuSide)->Unit(benchmark::kMicrosecond);

// Generating one fighter's mesh (done once per fighter at load).
void BM_FighterMesh(benchmark::State& state) {
    const FighterLook look = ArenaShowcase::redFighter();
    const anim::Skeleton skeleton = anim::makeHumanSkeleton(look.body);
    for (auto _ : state) {
        MeshData m = makeMannequinMesh(skeleton, look);
        benchmark::DoNotOptimize(m.positions.data());
    }
}
BENCHMARK(BM_FighterMesh)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
