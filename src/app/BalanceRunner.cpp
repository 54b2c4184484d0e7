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
#include "app/HumanLikePlayer.h"
#include "app/MatchWatch.h"
#include "app/UsableCpus.h"
#include "common/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace rh::app {

namespace {

constexpr int kLevels = 10;
constexpr double kMatchCapSeconds = 10 * 60.0;

struct Outcome {
    bool finished = false;
    bool playerWon = false;
    bool timeOut = false;
    double endSeconds = 0.0;  // knockout or time-out; the cap for an unfinished match
    // Blows of the player's side and of the opponent: thrown, landed, blocked.
    int blows[2][3] = {{0, 0, 0}, {0, 0, 0}};
    float damage[2] = {0, 0};
};

Outcome playOne(const AppOptions& base, int level, int run, const std::filesystem::path& root) {
    std::filesystem::path dir =
        root / std::string("l").append(std::to_string(level)).append("_").append(std::to_string(run));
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
    const bool computer = base.balancePlayer == "ai";
    o.aiBoth = computer;
    GameHost host(o);
    std::string err;
    Outcome out;
    PlayerStyle style = PlayerStyle::Human;
    parsePlayerStyle(base.balancePlayer, style);
    const bool started = host.boot(err) && (computer ? enableAttractMode(host.engine())
                                                     : enableHumanLikePlayer(host.engine(), style));
    if (!started) {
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
    out.timeOut = watch.result().timeOut;
    out.endSeconds = out.finished ? watch.result().endTime : kMatchCapSeconds;
    const nlohmann::json report = watch.report(0.0);
    const char* sides[2] = {"player", "opponent"};
    const char* kinds[3] = {"thrown", "landed", "blocked"};
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < 3; ++k) out.blows[side][k] = report[sides[side]]["blows"].value(kinds[k], 0);
        out.damage[side] = report[sides[side]]["blows"].value("damage", 0.0f);
    }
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
    const unsigned cores = usableCpus();
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < std::min<unsigned>(cores, unsigned(total)); ++i) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    std::filesystem::remove_all(root);

    // Every match counts: time-outs at the time the clock ran out, unfinished
    // matches at the cap, so the median is of all matches played.
    std::vector<BalanceRow> rows;
    std::printf("player side: %s\n", options.balancePlayer.c_str());
    std::printf(
        "level  matches  player wins  opponent wins  time-outs  unfinished  player win rate  median match "
        "(s)\n");
    for (int level = 1; level <= kLevels; ++level) {
        BalanceRow row;
        row.level = level;
        std::vector<double> times;
        for (const Outcome& o : results[std::size_t(level)]) {
            ++row.matches;
            times.push_back(o.endSeconds);
            if (!o.finished) {
                ++row.unfinished;
                continue;
            }
            if (o.timeOut) ++row.timeOuts;
            if (o.timeOut && !o.playerWon) ++row.opponentTimeOutWins;
            (o.playerWon ? row.playerWins : row.opponentWins)++;
        }
        row.medianKnockout = median(times);
        rows.push_back(row);
        std::printf("%5d  %7d  %11d  %13d  %9d  %10d  %14.0f%%  %16.1f\n", level, row.matches, row.playerWins,
                    row.opponentWins, row.timeOuts, row.unfinished,
                    row.matches ? 100.0 * row.playerWins / row.matches : 0.0, row.medianKnockout);
    }
    std::printf("\nblows per match: thrown, landed, blocked by the other side, damage per landed blow\n");
    std::printf("level  player                    opponent\n");
    for (int level = 1; level <= kLevels; ++level) {
        double sum[2][3] = {{0, 0, 0}, {0, 0, 0}};
        double dmg[2] = {0, 0};
        const auto& all = results[std::size_t(level)];
        for (const Outcome& o : all)
            for (int side = 0; side < 2; ++side) {
                for (int k = 0; k < 3; ++k) sum[side][k] += o.blows[side][k];
                dmg[side] += o.damage[side];
            }
        const double n = all.empty() ? 1.0 : double(all.size());
        std::printf("%5d  %5.0f %5.0f %5.0f %5.1f   %5.0f %5.0f %5.0f %5.1f\n", level, sum[0][0] / n,
                    sum[0][1] / n, sum[0][2] / n, sum[0][1] > 0 ? dmg[0] / sum[0][1] : 0.0, sum[1][0] / n,
                    sum[1][1] / n, sum[1][2] / n, sum[1][1] > 0 ? dmg[1] / sum[1][1] : 0.0);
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
