// One frame of the fight scene: game logic, animation and physics, in real
// attract matches from the bell to the end of the match and five seconds
// past it. As the player sees it (the crowd animated, as when the scene is
// drawn), headless, and its floor (the puppets' physics and the animators
// alone). Each frame is timed on its own; mean and 99th percentile are
// reported in CPU time of this thread (one core), with wall time beside them.
#include <benchmark/benchmark.h>
#include <time.h>

#include <string>

#include "MatchClock.h"
#include "app/MatchWatch.h"
#include "match/FKManage.h"
#include "platform/components/AnimationSystem.h"
#include "platform/components/PhysicsSystem.h"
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
// Fewer timed frames than this and a figure is not reported: the matches
// ended far too early, or did not play.
constexpr double kMinFrames = 4000;

// What one frame is weighed by.
enum class Weigh {
    Crowd,     // the whole frame, something drawing the scene (the crowd animated)
    Headless,  // the whole frame, nothing drawn (as --headless plays)
    Floor,     // headless, only the two puppets' physics and the animators' evaluation
};

struct FrameSamples {
    std::vector<double> cpuUs, wallUs;
    long afterKnockout = 0, stalemates = 0;
};

// Real attract matches from the bell to five seconds past their end (the
// knockout, the loser falling limp, the result screen), each frame timed.
bool playAndTime(Weigh weigh, FrameSamples& out, std::string& err) {
    ScratchData data("frame");
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        auto host = bootAttractMatch(data.path(), seed, err);
        if (!host) return false;
        host->setRendering(weigh == Weigh::Crowd);
        rh::SpentTime& physics = host->physics().spent();
        rh::SpentTime& animation = host->animation().spent();
        physics.setOn(weigh == Weigh::Floor);
        animation.setOn(weigh == Weigh::Floor);
        rh::app::MatchWatch watch(host->engine());
        auto* manager = host->engine().findObjectOfType<rh::FKManage>(true);
        while (!manager->RoundStarted && host->framesRun() < 60L * 60) {
            host->frame();
            watch.afterFrame();
        }
        if (!manager->RoundStarted) {
            err = "the round never started";
            return false;
        }
        int afterMatch = 0;
        while (afterMatch < kFramesAfterMatch && host->framesRun() < kStalemateFrames) {
            if (watch.over()) ++afterMatch;
            const double f0 = physics.seconds() + animation.seconds();
            const double c0 = threadCpuSeconds(), w0 = wallSeconds();
            host->frame();
            const double c1 = threadCpuSeconds(), w1 = wallSeconds();
            watch.afterFrame();
            if (weigh == Weigh::Floor) {
                out.cpuUs.push_back(1e6 * (physics.seconds() + animation.seconds() - f0));
            } else {
                out.cpuUs.push_back(1e6 * (c1 - c0));
                out.wallUs.push_back(1e6 * (w1 - w0));
            }
            if (watch.result().knockedOut) ++out.afterKnockout;
        }
        if (!watch.over()) ++out.stalemates;
    }
    return true;
}

void report(benchmark::State& state, FrameSamples& s) {
    const double n = double(s.cpuUs.size());
    state.counters["frames"] = n;
    state.counters["frames_after_ko"] = double(s.afterKnockout);
    state.counters["stalemates"] = double(s.stalemates);
    if (n < kMinFrames) {
        const std::string why = "only " + std::to_string(s.cpuUs.size()) + " frames timed";
        return state.SkipWithError(why.c_str());
    }
    double sum = 0, wallSum = 0;
    for (double v : s.cpuUs) sum += v;
    for (double v : s.wallUs) wallSum += v;
    state.counters["mean_us"] = sum / n;
    state.counters["p99_us"] = quantile(s.cpuUs, 0.99);
    state.counters["max_us"] = s.cpuUs.back();
    if (!s.wallUs.empty()) {
        state.counters["wall_mean_us"] = wallSum / double(s.wallUs.size());
        state.counters["wall_p99_us"] = quantile(s.wallUs, 0.99);
    }
}

void BM_FightFrame(benchmark::State& state) {
    rh::setLogToStderr(false);
    const auto weigh = Weigh(state.range(0));
    FrameSamples samples;
    for (auto _ : state) {
        std::string err;
        if (!playAndTime(weigh, samples, err)) return state.SkipWithError(err.c_str());
    }
    report(state, samples);
}
// The crowd frame keeps the plain name the goals have always read.
BENCHMARK(BM_FightFrame)
    ->Arg(int(Weigh::Crowd))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Name("BM_FightFrame");
BENCHMARK(BM_FightFrame)
    ->Arg(int(Weigh::Headless))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Name("BM_HeadlessFightFrame");
// The floor of a fight frame: the same frames, only the two fighters'
// puppets and capsules stepping and the animators evaluating, timed inside
// the real systems as they run in the match (nothing skipped or kept apart).
BENCHMARK(BM_FightFrame)
    ->Arg(int(Weigh::Floor))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Name("BM_FightFloor");

}  // namespace

BENCHMARK_MAIN();
