// roundhouse-rooms: the room server that online matches meet through.
#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>

#include "MetricsEndpoint.h"
#include "RoomServer.h"

namespace {
// Set from signal handlers and read by the main loop, which tests it before each poll.
std::atomic<bool> stopRequested{false};
std::atomic<int> terms{0};
void onInterrupt(int) { stopRequested.store(true); }
// The first SIGTERM drains (what an orchestrator sends before it removes a
// server); a second one stops at once.
void onTerminate(int) {
    // fetch_add returns the count before the addition: 0 for the first signal, which is only
    // counted and picked up by the main loop, 1 for the second.
    if (terms.fetch_add(1) > 0) stopRequested.store(true);
}
}  // namespace

int main(int argc, char** argv) {
    rh::rooms::ServerConfig config;
    std::string logPath = "-";
    std::string rulesPath = rh::rooms::roomRulesPath(RH_ASSET_DIR);
    std::string metricsAddress;
    std::uint32_t drainTimeoutS = 900;
    // The option counts in KB while the config holds bytes: the default 32 * 1024 shows as 32 and
    // is multiplied back after parsing.
    std::size_t peerMemoryKb = config.peerMemoryBytes / 1024;
    CLI::App app{"roundhouse-rooms: lobby and rooms for Roundhouse online matches"};
    app.add_option("--host", config.host, "address to listen on")->capture_default_str();
    app.add_option("--port", config.port, "UDP port (0: any free port)")->capture_default_str();
    app.add_option("--max-rooms", config.maxRooms, "rooms at most")
        ->capture_default_str()
        ->check(CLI::Range(1, 100000));
    app.add_option("--max-clients", config.maxClients, "connected clients at most")
        ->capture_default_str()
        ->check(CLI::Range(1, 4000));
    app.add_option("--game-version", config.gameVersion, "game version string that clients must send")
        ->capture_default_str();
    app.add_option("--rules", rulesPath, "the game's room rules: room size, remote calls and their arguments")
        ->capture_default_str();
    app.add_option("--timeout-ms", config.silenceTimeoutMs,
                   "drop a client not heard at all for this long (pinged 12 times in it)")
        ->capture_default_str()
        ->check(CLI::Range(200, 600000));
    app.add_option("--lobby-idle-ms", config.lobbyIdleMs, "drop a client that stays in the lobby this long")
        ->capture_default_str()
        ->check(CLI::Range(1000, 3600000));
    app.add_option("--connections-per-address", config.addressLimits.connectionsPerAddress,
                   "open connections from one address at most")
        ->capture_default_str()
        ->check(CLI::Range(1, 4000));
    app.add_option("--connects-per-second", config.addressLimits.connectsPerSecond,
                   "connection attempts from one address, per second, after a burst")
        ->capture_default_str()
        ->check(CLI::Range(0.1, 1000.0));
    app.add_option("--connect-burst", config.addressLimits.connectBurst,
                   "connection attempts in a row from a quiet address")
        ->capture_default_str()
        ->check(CLI::Range(1.0, 1000.0));
    app.add_option("--exempt-address", config.addressLimits.exempt,
                   "addresses free of the per-address limits (repeatable)")
        ->capture_default_str();
    app.add_option("--peer-memory-kb", peerMemoryKb, "received data one client may hold waiting, in KB")
        ->capture_default_str()
        ->check(CLI::Range(4, 1024));
    app.add_option("--metrics", metricsAddress,
                   "HOST:PORT for /metrics (Prometheus), /health and /ready; empty: none");
    app.add_option("--drain-timeout-s", drainTimeoutS, "after SIGTERM, exit at the latest after this long")
        ->capture_default_str()
        ->check(CLI::Range(1, 86400));
    app.add_option("--advertise", config.advertiseAddress,
                   "HOST:PORT that room handles name (default: as bound)");
    app.add_option("--log", logPath, "structured log file ('-': standard error)")->capture_default_str();
    // Returns from main on a bad option or --help, so nothing below runs with half-read options.
    CLI11_PARSE(app, argc, argv);
    config.peerMemoryBytes = peerMemoryKb * 1024;

    std::string err;
    // Loaded before the server is built, because the server takes its config by value and would
    // not see later changes. Exit code 2 marks unusable rules or an unusable log file, 1 a server
    // or metrics endpoint that did not start.
    if (!rh::rooms::RoomRules::load(rulesPath, config.rules, err)) {
        std::fprintf(stderr, "roundhouse-rooms: %s\n", err.c_str());
        return 2;
    }
    std::FILE* logFile = stderr;
    if (logPath != "-") {
        // Append mode keeps the lines of earlier runs.
        logFile = std::fopen(logPath.c_str(), "a");
        if (!logFile) {
            std::fprintf(stderr, "roundhouse-rooms: cannot open log file %s\n", logPath.c_str());
            return 2;
        }
    }
    // Installed before the server starts, so that a signal during start-up is recorded and acted
    // on once the loop is reached.
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onTerminate);

    rh::rooms::RoomServer server(config, rh::rooms::ServerLog(rh::rooms::ServerLog::toFile(logFile)));
    if (!server.start()) {
        std::fprintf(stderr, "roundhouse-rooms: %s\n", server.error().c_str());
        return 1;
    }
    rh::rooms::MetricsEndpoint metrics;
    if (!metricsAddress.empty() && !metrics.start(metricsAddress, err)) {
        std::fprintf(stderr, "roundhouse-rooms: %s\n", err.c_str());
        return 1;
    }
    // Scripts that start the server on port 0 read the ports from here.
    std::printf("listening on port %u\n", unsigned(server.port()));
    if (!metricsAddress.empty()) std::printf("metrics on port %d\n", metrics.port());
    // Standard output to a pipe is buffered in blocks; without the flush a waiting script would
    // not see the ports.
    std::fflush(stdout);

    using Clock = std::chrono::steady_clock;
    // Already due, so the first pass of the loop fills the metrics.
    auto nextFigures = Clock::now();
    // Holds no real deadline until draining begins; the loop looks at it only when draining() is
    // true.
    Clock::time_point drainDeadline{};
    while (!stopRequested.load() && !server.drained()) {
        server.poll(5);
        // Draining starts here and not in the signal handler, which may do little more than touch
        // lock-free atomics. The draining() test keeps later passes from pushing the deadline
        // back.
        if (terms.load() > 0 && !server.draining()) {
            server.drain();
            drainDeadline = Clock::now() + std::chrono::seconds(drainTimeoutS);
        }
        // Ends matches that outlast the time-out: with the default 900, fifteen minutes after the
        // drain began.
        if (server.draining() && Clock::now() >= drainDeadline) break;
        // At most about four updates a second, however often poll returns.
        if (!metricsAddress.empty() && Clock::now() >= nextFigures) {
            metrics.update(server);
            nextFigures = Clock::now() + std::chrono::milliseconds(250);
        }
    }
    // Shutdown still writes to the log, so the file is closed after it; stderr was not opened here
    // and stays open.
    server.shutdown();
    if (logFile != stderr) std::fclose(logFile);
    return 0;
}
