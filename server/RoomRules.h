#pragma once
// What the game lets its rooms do, read from the game's own data
// (assets/settings/rooms.json): how many players a room holds, the views of
// the game's online scene, and the remote calls that the server relays, each
// with its argument types. A call by another name or with other arguments
// never reaches another player.
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/net/Protocol.h"
#include "platform/net/TypedValue.h"

namespace rh::rooms {

// One argument of a remote call: its type and, for numbers, the range it
// must lie in (a damage above the hardest blow of the roster is no blow).
struct CallArgument {
    net::ValueType type = net::ValueType::Float;
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool operator==(const CallArgument&) const = default;
};

struct RoomRules {
    std::uint8_t maxPlayers = net::kMaxRoomPlayers;
    // Method name to its arguments. Empty: no call is relayed.
    std::map<std::string, std::vector<CallArgument>, std::less<>> remoteCalls;
    // The view ids that the game's online scene declares. A call may go to
    // one of them, or to a view that a player of the room holds.
    std::set<std::int32_t> views;

    // Why the call may not be relayed, or nullptr when it may.
    const char* refusal(const std::string& method, const std::vector<net::TypedValue>& args) const;

    // false with the reason (and the field) in err.
    static bool parse(const std::string& text, RoomRules& out, std::string& err);
    static bool load(const std::string& path, RoomRules& out, std::string& err);
};

// Where a game's data folder keeps them.
std::string roomRulesPath(const std::string& assetDir);

}  // namespace rh::rooms
