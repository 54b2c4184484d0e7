/*
 * Boots a GameHost, steps it frame by frame and turns what happened into an exit status and text
 * output. After each frame MatchWatch and OnlineWatch look at the engine, and their state decides
 * when a reporting run may stop and what its JSON holds. Errors and failures go to stderr with
 * status 1; the JSON report or the one-line summary goes to stdout.
 */
#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/AttractMode.h"
#include "app/GameHost.h"
#include "app/MatchWatch.h"
#include "app/OnlineWatch.h"
#include "app/RunDump.h"
#include "platform/core/Dump.h"
#include "platform/core/EngineRunner.h"
#include "platform/core/Log.h"

namespace rh::app {

namespace {
constexpr long kDefaultFrames = 600;
// A match report waits for the end of the match, but not for ever.
constexpr double kReportGameSecondsCap = 15 * 60.0;
// What a run without --report or --dump did, in one line.
std::string summaryLine(GameHost& host, const MatchWatch& watch, double wallSeconds) {
    Engine& engine = host.engine();
    // The scene may be null, in which case the line shows an empty name. Game time uses the host's
    // own options because boot can take the frame rate from an input script; 600 frames at 60 fps
    // read as 10.0 s.
    const SceneData* scene = engine.activeScene();
    char text[320];
    std::snprintf(
        text, sizeof text,
        "roundhouse: ran %ld frames (%.1f s of game time, %.1f s of wall time), ended in scene '%s'",
        host.framesRun(), double(host.framesRun()) / double(host.options().fps), wallSeconds,
        scene ? scene->name.c_str() : "");
    std::string line = text;
    const MatchResult& r = watch.result();
    // The first case that holds wins, so a knockout is named before a draw, and a plain end only
    // when neither applies.
    if (r.knockedOut)
        line += std::string(", the ") + (r.playerWon ? "player" : "opponent") + " won by knockout";
    else if (r.draw)
        line += ", the match is a draw";
    else if (r.over)
        line += ", the match is over";
    return line + "; --report json or --dump FILE tell more";
}

// Stored text (a fighter's name) may not be valid UTF-8; it shows with U+FFFD
// in its place rather than stopping the run.
constexpr auto kReplaceBadUtf8 = nlohmann::json::error_handler_t::replace;
}  // namespace

int runHeadless(const AppOptions& options, const std::function<void(GameHost&)>& booted) {
    auto wallStart = std::chrono::steady_clock::now();
    GameHost host(options);
    std::string err;
    if (!host.boot(err)) {
        std::fprintf(stderr, "roundhouse: %s\n", err.c_str());
        return 1;
    }
    EngineRunner& engine = host.engine();
    // Runs after a successful boot but before the watches exist and before the first frame.
    if (booted) booted(host);
    MatchWatch watch(engine);
    OnlineWatch online(engine);
    nlohmann::json matchReport;
    const bool reporting = !options.report.empty();
    // A frame count given by the caller wins, even 0, which runs no frame at all. With a report
    // and no count, 60 fps gives 900 s * 60 = 54000 frames.
    const long frames = options.frames >= 0 ? options.frames
                        : reporting         ? long(kReportGameSecondsCap * options.fps)
                                            : kDefaultFrames;
    while (host.framesRun() < frames && !engine.quitRequested()) {
        host.frame();
        // Leaves before the dump and the report; the host's destructor still saves a recording if
        // one was asked for.
        if (host.failed()) {
            std::fprintf(stderr, "roundhouse: %s\n", host.error().c_str());
            return 1;
        }
        watch.afterFrame();
        online.afterFrame();
        if (options.pace > 0.0f) {
            // Real time matters to the network: keep the frames at a set
            // multiple of it, so two copies meet at the same speed.
            const auto due =
                wallStart +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(host.framesRun() / (options.fps * options.pace)));
            // Due times count from the run's start, so sleep errors don't add up and a late frame
            // goes on without waiting. At 60 fps and pace 2, frame 120 is due after one second.
            std::this_thread::sleep_until(due);
        }
        // Taken once, on the first frame the match is over, so later frames of an online run don't
        // change it.
        if (reporting && watch.over() && matchReport.is_null()) {
            double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            matchReport = watch.report(wall);
        }
        // An online match ends back at the start-up scene.
        if (reporting && watch.over() && options.frames < 0 && (!online.online() || online.done())) break;
    }
    if (auto* script = host.script())
        for (const InputEvent* e : script->unplayed())
            logWarning("input script line " + std::to_string(e->line) + " (" + formatInputLine(*e) +
                       ") was never played: the run ended first");
    if (!options.dumpFile.empty()) {
        std::ofstream out(options.dumpFile);
        if (!out) {
            std::fprintf(stderr, "roundhouse: cannot write %s\n", options.dumpFile.c_str());
            return 1;
        }
        out << dumpRun(host).dump(1, ' ', false, kReplaceBadUtf8) << '\n';
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (reporting) {
        // A run that stopped before the match was over is reported as it stands now.
        nlohmann::json j = matchReport.is_null() ? watch.report(wall) : matchReport;
        if (online.online()) {
            j["online"] = online.report();
            j["endScene"] = engine.activeScene() ? engine.activeScene()->name : "";
            j["wallTime"] = wall;
        }
        std::cout << j.dump(2, ' ', false, kReplaceBadUtf8) << std::endl;
    }
    if (!reporting && options.dumpFile.empty()) std::cout << summaryLine(host, watch, wall) << std::endl;
    return 0;
}

}  // namespace rh::app
