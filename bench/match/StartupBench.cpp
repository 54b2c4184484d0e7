// From exec to the first fight frame: the game binary started as a player's
// shell starts it, headless, on the fight scene, one frame and out. Wall
// time from the spawn to its exit (so the exit is counted too), and the CPU
// time the process used.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "MatchClock.h"

extern char** environ;

namespace {

using namespace rh::bench;

constexpr int kRuns = 20;

void BM_ExecToFirstFightFrame(benchmark::State& state) {
    ScratchData data("exec");
    std::vector<double> wallMs, cpuMs;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            std::vector<std::string> args = {RH_ROUNDHOUSE_BIN, "--headless", "--scene",
                                             "OfflineFight",    "--frames",   "1",
                                             "--data-dir",      data.path(),  "--quiet"};
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            const double w0 = wallSeconds();
            // Its closing line is not the benchmark's output.
            posix_spawn_file_actions_t quiet;
            posix_spawn_file_actions_init(&quiet);
            posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
            pid_t pid = 0;
            const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
            posix_spawn_file_actions_destroy(&quiet);
            if (spawned != 0) return state.SkipWithError("the game binary did not start");
            int status = 0;
            rusage usage{};
            if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
                return state.SkipWithError("the game binary failed");
            wallMs.push_back(1000.0 * (wallSeconds() - w0));
            cpuMs.push_back(1000.0 * (double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                                      double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6));
        }
    }
    state.counters["runs"] = double(wallMs.size());
    if (wallMs.size() < std::size_t(kRuns)) return state.SkipWithError("too few runs");
    double wallSum = 0, cpuSum = 0;
    for (double v : wallMs) wallSum += v;
    for (double v : cpuMs) cpuSum += v;
    state.counters["mean_ms"] = wallSum / double(wallMs.size());
    state.counters["median_ms"] = quantile(wallMs, 0.5);
    state.counters["cpu_mean_ms"] = cpuSum / double(cpuMs.size());
    state.counters["cpu_median_ms"] = quantile(cpuMs, 0.5);
}
BENCHMARK(BM_ExecToFirstFightFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
