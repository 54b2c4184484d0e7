#pragma once
// A room server inside the game's own process, for when nothing answers on
// this machine: two copies of the game can meet through the first one's.
// It runs on its own thread with its own sockets and touches nothing of the
// game; it stops when the game does.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "RoomRules.h"

namespace rh::rooms {
class RoomServer;
}

namespace rh::app {

class EmbeddedRooms {
public:
    explicit EmbeddedRooms(bool logToStderr) : logToStderr_(logToStderr) {}
    ~EmbeddedRooms();
    EmbeddedRooms(const EmbeddedRooms&) = delete;
    EmbeddedRooms& operator=(const EmbeddedRooms&) = delete;
    // Listens on every address of this machine at the port. False with a
    // message when it cannot (for instance, another copy holds the port).
    bool start(std::uint16_t port, const std::string& gameVersion, std::string& err);
    bool running() const { return server_ != nullptr; }
    // The game's room rules (assets/settings/rooms.json), for the rooms it serves.
    void setRules(rooms::RoomRules rules) {
        rules_ = std::move(rules);
        haveRules_ = true;
    }

private:
    bool logToStderr_;
    rooms::RoomRules rules_;
    bool haveRules_ = false;
    std::unique_ptr<rooms::RoomServer> server_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
};

}  // namespace rh::app
