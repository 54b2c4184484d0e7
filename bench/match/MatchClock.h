#pragma once
// Clocks and a seeded attract match for the match benchmarks. CPU time is
// what the goals are judged on (the machine a benchmark runs on may be busy
// with other work, which stretches wall time but not the work done); wall
// time is reported beside it.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameHost.h"

namespace rh::bench {

inline double cpuSeconds() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

inline double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Where a benchmark's preference store lives; removed with the object.
class ScratchData {
public:
    explicit ScratchData(const std::string& tag);
    ~ScratchData();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A headless fight scene with the computer on both sides, as
// `--ai-both` plays it. Null with `err` set when it does not boot.
std::unique_ptr<app::GameHost> bootAttractMatch(const std::string& dataDir, std::uint64_t seed,
                                                std::string& err);

// The value at quantile q (0..1) of the samples; sorts them.
double quantile(std::vector<double>& samples, double q);

// Frames a match may run before it counts as a stalemate (ten minutes of game at 60 fps).
constexpr long kStalemateFrames = 60L * 600;

}  // namespace rh::bench
