#pragma once
// What the room server refuses, by kind: each kind is counted (the metrics
// export the counts) and logged at a bounded rate, so that a flood of one
// kind costs a few log lines a second and a summary, not a line each.
#include <array>
#include <cstdint>
#include <initializer_list>

#include "ServerLog.h"

namespace rh::rooms {

enum class Refusal : std::uint8_t {
    Protocol,            // another protocol or game version
    ServerFull,          // the client cap
    RoomRequest,         // a create or join the room rules refuse
    CallOutsideRoom,     // a remote call from a client in no room
    UnknownView,         // a call to a view that no player of the room holds
    CallNotAllowed,      // a call by a name the game's views do not list
    BadArguments,        // a call with argument types other than the game's
    NotMaster,           // a room master's request from another player
    StreamFromNonOwner,  // a stream for a view that the sender does not own
    ViewOwned,           // an ownership claim on another player's view
    ConnectRate,         // connection attempts from one address, too fast
    AddressConnections,  // open connections from one address, too many
    Draining,            // a new room or client while the server drains
    Count
};
constexpr std::size_t kRefusalKinds = std::size_t(Refusal::Count);
const char* refusalName(Refusal kind);

// Log lines of one kind at most, per second; the rest are counted and said
// in one "refuse_suppressed" line when the second is over.
constexpr int kRefusalLinesPerSecond = 5;

class RefusalLog {
public:
    explicit RefusalLog(const ServerLog& log) : log_(log) {}
    // Counts the refusal; logs it when this second's lines of its kind allow.
    void write(std::uint64_t nowMs, Refusal kind, std::initializer_list<LogField> fields);
    // Says what was suppressed in seconds that are over.
    void flush(std::uint64_t nowMs);
    std::uint64_t count(Refusal kind) const { return counts_[std::size_t(kind)]; }

private:
    struct Window {
        std::uint64_t startMs = 0;
        int lines = 0;
        std::uint64_t suppressed = 0;
    };
    const ServerLog& log_;
    std::array<std::uint64_t, kRefusalKinds> counts_{};
    std::array<Window, kRefusalKinds> windows_{};
};

}  // namespace rh::rooms
