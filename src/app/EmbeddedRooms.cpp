/*
 * Runs a room server on a background thread. setRules must come before start, which opens the
 * server first and creates the thread only on success; the destructor raises the stop flag and
 * joins.
 */
#include "app/EmbeddedRooms.h"

#include <cstdio>

#include "RoomServer.h"

namespace rh::app {

EmbeddedRooms::~EmbeddedRooms() {
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
}

bool EmbeddedRooms::start(std::uint16_t port, const std::string& gameVersion, std::string& err) {
    if (server_) {
        err = "a room server already runs in this process";
        return false;
    }
    if (!haveRules_) {
        err = "the game's data has no room rules (settings/rooms.json)";
        return false;
    }
    rooms::ServerConfig config;
    config.host = "0.0.0.0";
    config.port = port;
    config.gameVersion = gameVersion;
    config.maxRooms = 64;
    config.maxClients = 128;
    config.rules = rules_;
    rooms::ServerLog log;
    if (logToStderr_)
        log = rooms::ServerLog(
            [](const std::string& line) { std::fprintf(stderr, "rooms: %s\n", line.c_str()); });
    auto server = std::make_unique<rooms::RoomServer>(config, log);
    if (!server->start()) {
        err = server->error();
        return false;
    }
    // The thread reaches the server through server_, so the move comes first. A failed start
    // leaves server_ null, and start can be tried again.
    server_ = std::move(server);
    thread_ = std::thread([this] { server_->run(stop_); });
    return true;
}

}  // namespace rh::app
