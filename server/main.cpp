// roundhouse-rooms: the room server that online matches meet through.
#include <CLI/CLI.hpp>
#include <atomic>
#include <csignal>
#include <cstdio>

#include "RoomServer.h"

namespace {
// Shared between the signal handler and the server loop. The handler does no more than set it, as
// little else is allowed inside a signal handler.
std::atomic<bool> stopRequested{false};
void onSignal(int) { stopRequested.store(true); }
}  // namespace

int main(int argc, char** argv) {
    rh::rooms::ServerConfig config;
    std::string logPath = "-";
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
    app.add_option("--timeout-ms", config.silenceTimeoutMs, "drop a client silent for this long")
        ->capture_default_str()
        ->check(CLI::Range(200, 600000));
    app.add_option("--advertise", config.advertiseAddress,
                   "HOST:PORT that room handles name (default: as bound)");
    app.add_option("--log", logPath, "structured log file ('-': standard error)")->capture_default_str();
    // The macro returns from main itself on a bad option or on --help, so nothing below runs with
    // unchecked settings.
    CLI11_PARSE(app, argc, argv);

    std::FILE* logFile = stderr;
    if (logPath != "-") {
        // Opened for appending, so a restart keeps the earlier lines.
        logFile = std::fopen(logPath.c_str(), "a");
        if (!logFile) {
            std::fprintf(stderr, "roundhouse-rooms: cannot open log file %s\n", logPath.c_str());
            return 2;
        }
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    rh::rooms::RoomServer server(config, rh::rooms::ServerLog(rh::rooms::ServerLog::toFile(logFile)));
    // Exit code 1 means the port could not be bound, 2 that the log file could not be opened.
    if (!server.start()) {
        std::fprintf(stderr, "roundhouse-rooms: %s\n", server.error().c_str());
        return 1;
    }
    // Scripts that start the server on port 0 read the port from here.
    std::printf("listening on port %u\n", unsigned(server.port()));
    // Output to a pipe is buffered, so without the flush a waiting script would not see the port
    // while the server runs.
    std::fflush(stdout);
    server.run(stopRequested);
    // run has already shut the server down, so its destructor, which runs after this line, finds
    // nothing left to do and does not write to the closed file.
    if (logFile != stderr) std::fclose(logFile);
    return 0;
}
