/*
 * Measures how hard the ladder is by playing many headless matches and printing tables and a
 * chart. For each kind of player, runBalance has playLadder share the matches out to worker
 * threads; each match is a playOne call with its own game host and its own preference folder. The
 * outcomes land in a table sized beforehand, which is read only after the threads have joined.
 * tabulate then prints that table and reduces it to the rows the chart is drawn from.
 */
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
#include "app/LadderChart.h"
#include "app/MatchWatch.h"
#include "app/UsableCpus.h"
#include "common/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace rh::app {

namespace {

constexpr int kLevels = 10;
// Game time, counted in frames: at 60 frames a second the cap is 36000 frames, however fast they
// run.
constexpr double kMatchCapSeconds = 10 * 60.0;

struct Outcome {
    bool finished = false;
    bool playerWon = false;
    bool timeOut = false;
    bool draw = false;
    bool knockedOut = false;
    double endSeconds = 0.0;    // knockout or time-out; the cap for an unfinished match
    double fightSeconds = 0.0;  // from the bell to the knockout or the time-out
    // Blows of the player's side and of the opponent: thrown, landed, blocked.
    int blows[2][3] = {{0, 0, 0}, {0, 0, 0}};
    float damage[2] = {0, 0};
};

// Runs on several threads at once, so what it changes must belong to this match alone. The folder
// name carries player, level and run, for example human_l3_4.
Outcome playOne(const AppOptions& base, const std::string& player, int level, int run,
                const std::filesystem::path& root) {
    std::filesystem::path dir = root / std::string(player)
                                           .append("_l")
                                           .append(std::to_string(level))
                                           .append("_")
                                           .append(std::to_string(run));
    std::filesystem::create_directories(dir);
    {
        // The ladder position is handed to the game through its stored preferences, so they are
        // written before the host exists. The block ends the life of this handle before GameHost
        // gets the same folder.
        auto prefs = PrefStore::open(dir);
        prefs->setInt(prefkeys::kPlayerSelected, base.balanceFighter);
        prefs->setInt(prefkeys::kSelectEnemyMod, 1);
        prefs->setInt(prefkeys::kLevel, level);
        prefs->setInt(prefkeys::kSound, 0);
    }
    // base is shared by the worker threads, so the changes go into a copy.
    AppOptions o = base;
    o.headless = true;
    o.scene = "OfflineFight";
    o.dataDir = dir.string();
    // Level 3, run 4 plays with seed 3005. The seed does not depend on the player, so each style
    // meets the same seeds and a repeated run uses them again.
    o.seed = std::uint64_t(1000 * level + run + 1);
    const bool computer = player == "ai";
    o.aiBoth = computer;
    GameHost host(o);
    std::string err;
    Outcome out;
    PlayerStyle style = PlayerStyle::Human;
    parsePlayerStyle(player, style);
    // The order matters: the player is put into the scene that boot has opened, and a failed boot
    // skips that step.
    const bool started = host.boot(err) && (computer ? enableAttractMode(host.engine())
                                                     : enableHumanLikePlayer(host.engine(), style));
    if (!started) {
        logError("balance run failed to start: " + err);
        return out;
    }
    MatchWatch watch(host.engine());
    const long cap = long(kMatchCapSeconds * o.fps);
    // afterFrame must follow each frame, since over() is what ends the loop before the cap.
    while (host.framesRun() < cap && !watch.over()) {
        host.frame();
        watch.afterFrame();
    }
    out.finished = watch.over();
    out.playerWon = watch.result().playerWon;
    out.timeOut = watch.result().timeOut;
    out.draw = watch.result().draw;
    out.knockedOut = watch.result().knockedOut;
    out.endSeconds = out.finished ? watch.result().endTime : kMatchCapSeconds;
    // A bell at 5 s and an end at 65 s give 60 s. A negative fightStart is taken as 0, and the
    // result never falls below 0.
    out.fightSeconds = std::max(0.0, out.endSeconds - std::max(0.0, watch.result().fightStart));
    // operator[] on a const json needs its key to exist, so the report must hold "player" and
    // "opponent", each with "blows". Inside "blows", value() puts 0 for a missing count.
    const nlohmann::json report = watch.report(0.0);
    const char* sides[2] = {"player", "opponent"};
    const char* kinds[3] = {"thrown", "landed", "blocked"};
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < 3; ++k) out.blows[side][k] = report[sides[side]]["blows"].value(kinds[k], 0);
        out.damage[side] = report[sides[side]]["blows"].value("damage", 0.0f);
    }
    return out;
}

// Takes a copy, so sorting leaves the caller's order alone. An even count averages the middle two:
// 30, 50, 70, 90 give 60. An empty list gives 0.
double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

using Ladder = std::vector<std::vector<Outcome>>;  // per level (1-10), per run

Ladder playLadder(const AppOptions& options, const std::string& player) {
    const int perLevel = options.balance;
    // The process id keeps two balance runs on one machine out of each other's folders. The folder
    // is removed after each player, and playOne creates it again for the next.
    auto root = std::filesystem::temp_directory_path() / ("roundhouse-balance-" + std::to_string(::getpid()));
    // Sized in full before the threads start: each job writes its own element and the vectors
    // never grow, so no lock is needed. The extra entry lets the level serve as the index; entry 0
    // stays unused.
    Ladder results(kLevels + 1, std::vector<Outcome>(std::size_t(perLevel)));
    std::atomic<int> next{0};
    const int total = kLevels * perLevel;
    auto worker = [&] {
        // The atomic counter hands each job number to one worker, and a worker stops at the first
        // number past the end. With 20 matches a level, job 45 is level 3, run 5. A free worker
        // takes the next job, so long matches do not hold up the others.
        for (int job = next++; job < total; job = next++) {
            int level = 1 + job / perLevel;
            int run = job % perLevel;
            results[std::size_t(level)][std::size_t(run)] = playOne(options, player, level, run, root);
        }
    };
    const unsigned cores = usableCpus();
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < std::min<unsigned>(cores, unsigned(total)); ++i) threads.emplace_back(worker);
    // The workers use results, next and root by reference, so all must be done before the folder
    // goes and the table is returned.
    for (auto& t : threads) t.join();
    std::filesystem::remove_all(root);
    return results;
}

// Every match counts: time-outs at the time the clock ran out, unfinished
// matches at the cap, so the median is of all matches played.
std::vector<BalanceRow> tabulate(const Ladder& results, const std::string& player) {
    std::vector<BalanceRow> rows;
    std::printf("player side: %s\n", player.c_str());
    std::printf(
        "level  matches  player wins  opponent wins  draws  time-outs  unfinished  player win rate  median "
        "match "
        "(s)  median fight (s)  player KO'd  slowest player KO (s)\n");
    for (int level = 1; level <= kLevels; ++level) {
        BalanceRow row;
        row.level = level;
        std::vector<double> times, fights;
        int playerKnockedOut = 0;
        double slowestKo = 0.0;
        for (const Outcome& o : results[std::size_t(level)]) {
            ++row.matches;
            times.push_back(o.endSeconds);
            fights.push_back(o.fightSeconds);
            // Each match ends in exactly one of four counts: unfinished, draw, player win or
            // opponent win. Time-outs are counted beside these, so a draw on the clock raises both
            // timeOuts and draws.
            if (!o.finished) {
                ++row.unfinished;
                continue;
            }
            if (o.timeOut) ++row.timeOuts;
            if (o.draw) {
                ++row.draws;
                continue;
            }
            if (o.timeOut && !o.playerWon) ++row.opponentTimeOutWins;
            if (o.knockedOut && !o.playerWon) {
                ++playerKnockedOut;
                slowestKo = std::max(slowestKo, o.fightSeconds);
            }
            (o.playerWon ? row.playerWins : row.opponentWins)++;
        }
        row.medianKnockout = median(times);
        row.medianFight = median(fights);
        rows.push_back(row);
        // The win rate is over all matches, not only the decided ones: 9 wins in 20 with 2
        // unfinished is 45%.
        std::printf("%5d  %7d  %11d  %13d  %5d  %9d  %10d  %14.0f%%  %16.1f  %16.1f  %11d  %21.1f\n", level,
                    row.matches, row.playerWins, row.opponentWins, row.draws, row.timeOuts, row.unfinished,
                    row.matches ? 100.0 * row.playerWins / row.matches : 0.0, row.medianKnockout,
                    row.medianFight, playerKnockedOut, slowestKo);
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
        // The blow counts are divided by the matches, but damage by the blows landed: 10 matches
        // with 200 landed blows and 900 damage show 20 landed and 4.5 damage. Both divisions are
        // guarded against zero.
        const double n = all.empty() ? 1.0 : double(all.size());
        std::printf("%5d  %5.0f %5.0f %5.0f %5.1f   %5.0f %5.0f %5.0f %5.1f\n", level, sum[0][0] / n,
                    sum[0][1] / n, sum[0][2] / n, sum[0][1] > 0 ? dmg[0] / sum[0][1] : 0.0, sum[1][0] / n,
                    sum[1][1] / n, sum[1][2] / n, sum[1][1] > 0 ? dmg[1] / sum[1][1] : 0.0);
    }
    std::printf("\n");
    return rows;
}

}  // namespace

int runBalance(const AppOptions& options) {
    setLogToStderr(false);  // thousands of matches: only the table matters
    // "all" covers the five scripted styles; the computer player runs only when "ai" is asked for.
    const std::vector<std::string> players =
        options.balancePlayer == "all"
            ? std::vector<std::string>{"beginner", "human", "counter", "turtle", "masher"}
            : std::vector<std::string>{options.balancePlayer};
    std::printf("fighter: roster index %d\n", options.balanceFighter);
    std::vector<LadderLine> lines;
    std::vector<double> fights;
    int matches = 0, timeOuts = 0;
    for (const std::string& player : players) {
        const Ladder results = playLadder(options, player);
        lines.push_back({player, tabulate(results, player)});
        for (int level = 1; level <= kLevels; ++level)
            for (const Outcome& o : results[std::size_t(level)]) {
                ++matches;
                // The condition adds 1 at most, so a match counts once here.
                timeOuts += o.timeOut || !o.finished;
                fights.push_back(o.fightSeconds);
            }
    }
    std::printf("all matches: %d, median fight %.1f s, time-outs and unfinished %.1f%%\n", matches,
                median(fights), matches ? 100.0 * timeOuts / matches : 0.0);
    // --screenshot names the chart file in this mode. One player gets the detailed chart per
    // level, several get one line each in a shared chart.
    std::string png = options.screenshot.empty() ? "balance.png" : options.screenshot;
    const bool written =
        lines.size() == 1 ? writeBalanceChart(png, lines.front().rows) : writeLadderChart(png, lines);
    if (!written) {
        std::fprintf(stderr, "roundhouse: cannot write %s\n", png.c_str());
        return 1;
    }
    std::printf("chart written to %s\n", png.c_str());
    return 0;
}

}  // namespace rh::app
