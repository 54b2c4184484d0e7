// What a button press that saves a preference costs: one committed write to
// the real store file (WAL, synced before the setter returns), as the game's
// scenes make them. Reported as the median and the 99th percentile of single
// writes, since a player notices the slow one, not the mean.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace {
namespace fs = std::filesystem;

class ScratchDir {
public:
    ScratchDir() {
        // Next to the build, not in /tmp: /tmp may be memory, where a sync is free.
        std::string pattern = (fs::current_path() / "rh-bench-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void reportPercentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, size_t(q * double(micros.size())))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}

template <class Write>
void timeWrites(benchmark::State& state, Write write) {
    rh::setLogToStderr(false);
    ScratchDir dir;
    auto store = rh::PrefStore::open(dir.path());
    std::vector<double> micros;
    int i = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        bool ok = write(*store, i++);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (!ok) state.SkipWithError("write failed");
    }
    reportPercentiles(state, micros);
}

// "Cash" after a completing exit: one integer over an existing key.
void BM_PrefWriteInt(benchmark::State& state) {
    timeWrites(state, [](rh::PrefStore& s, int i) { return s.setInt("Cash", 1000 + i); });
}
BENCHMARK(BM_PrefWriteInt)->Unit(benchmark::kMicrosecond);

// "P_name" on selecting a fighter.
void BM_PrefWriteString(benchmark::State& state) {
    timeWrites(state, [](rh::PrefStore& s, int i) { return s.setString("P_name", i % 2 ? "Kato" : "Rin"); });
}
BENCHMARK(BM_PrefWriteString)->Unit(benchmark::kMicrosecond);

// Buying a fighter: a key that did not exist yet.
void BM_PrefWriteNewKey(benchmark::State& state) {
    timeWrites(state, [](rh::PrefStore& s, int i) { return s.setInt("Player" + std::to_string(i), 1); });
}
BENCHMARK(BM_PrefWriteNewKey)->Unit(benchmark::kMicrosecond);

void BM_PrefReadInt(benchmark::State& state) {
    ScratchDir dir;
    auto store = rh::PrefStore::open(dir.path());
    store->setInt("Cash", 1000);
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt("Cash"));
}
BENCHMARK(BM_PrefReadInt);

}  // namespace
