#pragma once
// The game's online services: the room client (an engine service), its
// per-frame system, the match manager's way out of the room, and the room
// server that the game starts inside itself when nothing answers locally.
#include <memory>
#include <string>

#include "app/AppOptions.h"

namespace rh {
class Engine;
class NetRoomExit;
namespace net {
class NetClient;
class NetworkSystem;
}  // namespace net
}  // namespace rh

namespace rh::app {

class EmbeddedRooms;

struct OnlineServices {
    OnlineServices();
    ~OnlineServices();
    std::unique_ptr<EmbeddedRooms> embedded;  // outlives the client's goodbye
    std::unique_ptr<net::NetClient> client;
    std::unique_ptr<net::NetworkSystem> system;
    std::unique_ptr<NetRoomExit> roomExit;
};

// Reads <assets>/settings/network.json (server address, local fallback);
// --server overrides the address. False with a message on a bad file.
bool installOnline(Engine& engine, const AppOptions& options, OnlineServices& out, std::string& err);

}  // namespace rh::app
