#include "app/BalanceRunner.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "app/AttractMode.h"
#include "app/BalanceChart.h"
#include "app/GameHost.h"
#include "app/MatchWatch.h"
#include "frontend/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace rh::app {

namespace {

constexpr int kLevels = 10;
constexpr double kMatchCapSeconds = 10 * 60.0;

struct Outcome {
    bool finished = false;
    bool playerWon = false;
    double knockoutSeconds = 0.0;
};

Outcome playOne(const AppOptions& base, int level, int run, const std::filesystem::path& root) {
    std::filesystem::path dir = root / std::string("l").append(std::to_string(level)).append("_").append(std::to_string(run));
    std::filesystem::create_directories(dir);
    {
        auto prefs = PrefStore::open(dir);
        prefs->setInt(prefkeys::kPlayerSelected, 0);
        prefs->setInt(prefkeys::kSelectEnemyMod, 1);
        prefs->setInt(prefkeys::kLevel, level);
        prefs->setInt(prefkeys::kSound, 0);
    }
    AppOptions o = base;
    o.headless = true;
    o.scene = "OfflineFight";
    o.dataDir = dir.string();
    o.seed = std::uint64_t(1000 * level + run + 1);
    o.aiBoth = true;
    GameHost host(o);
    std::string err;
    Outcome out;
    if (!host.boot(err) || !enableAttractMode(host.engine())) {
        logError("balance run failed to start: " + err);
        return out;
    }
    MatchWatch watch(host.engine());
    const long cap = long(kMatchCapSeconds * o.fps);
    while (host.framesRun() < cap && !watch.over()) {
        host.frame();
        watch.afterFrame();
    }
    out.finished = watch.over();
    out.playerWon = watch.result().playerWon;
    out.knockoutSeconds = watch.result().knockoutTime;
    return out;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

}  // namespace

int runBalance(const AppOptions& options) {
    const int perLevel = options.balance;
    setLogToStderr(false);  // thousands of matches: only the table matters
    auto root = std::filesystem::temp_directory_path() / ("roundhouse-balance-" + std::to_string(::getpid()));
    std::vector<std::vector<Outcome>> results(kLevels + 1, std::vector<Outcome>(std::size_t(perLevel)));
    std::atomic<int> next{0};
    const int total = kLevels * perLevel;
    auto worker = [&] {
        for (int job = next++; job < total; job = next++) {
            int level = 1 + job / perLevel;
            int run = job % perLevel;
            results[std::size_t(level)][std::size_t(run)] = playOne(options, level, run, root);
        }
    };
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < std::min<unsigned>(cores, unsigned(total)); ++i) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    std::filesystem::remove_all(root);

    std::vector<BalanceRow> rows;
    std::printf("level  matches  player wins  opponent wins  player win rate  median KO time (s)\n");
    for (int level = 1; level <= kLevels; ++level) {
        BalanceRow row;
        row.level = level;
        std::vector<double> times;
        for (const Outcome& o : results[std::size_t(level)]) {
            if (!o.finished) {
                ++row.unfinished;
                continue;
            }
            ++row.matches;
            (o.playerWon ? row.playerWins : row.opponentWins)++;
            times.push_back(o.knockoutSeconds);
        }
        row.medianKnockout = median(times);
        rows.push_back(row);
        std::printf("%5d  %7d  %11d  %13d  %14.0f%%  %18.1f%s\n", level, row.matches, row.playerWins, row.opponentWins,
                    row.matches ? 100.0 * row.playerWins / row.matches : 0.0, row.medianKnockout,
                    row.unfinished ? "  (some unfinished)" : "");
    }
    std::string png = options.screenshot.empty() ? "balance.png" : options.screenshot;
    if (!writeBalanceChart(png, rows)) {
        std::fprintf(stderr, "roundhouse: cannot write %s\n", png.c_str());
        return 1;
    }
    std::printf("chart written to %s\n", png.c_str());
    return 0;
}

}  // namespace rh::app
