// One frame and one load of a scene of 1,000 objects with 3 trivial
// components each.
#include <benchmark/benchmark.h>

#include "TestComponents.h"

namespace {

void BM_FrameOf3000Components(benchmark::State& state) {
    auto e = rh::test::makeTestEngine();
    if (!e->loadSceneNow("big")) state.SkipWithError("load failed");
    e->runFrame(0.0f);
    for (auto _ : state) e->runFrame(1.0f / 60);
    state.SetLabel("1000 objects x 3 components, 60 fps frames");
}
BENCHMARK(BM_FrameOf3000Components)->Unit(benchmark::kMicrosecond);

void BM_LoadSceneOf1000Objects(benchmark::State& state) {
    auto e = rh::test::makeTestEngine();
    for (auto _ : state) {
        if (!e->loadSceneNow("big")) state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_LoadSceneOf1000Objects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
