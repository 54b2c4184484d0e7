#pragma once
// The room protocol's fixed numbers: its version, the message types of each
// direction, the channels, and the limits that the room server enforces on
// every client.
#include <cstddef>
#include <cstdint>

namespace rh::net {

// Carried in the first message of every connection; a peer of another
// version is refused with a reason it can show.
constexpr std::uint32_t kProtocolMagic = 0x52484d31;  // "RHM1"
// 2: the atomic join-or-create request.
constexpr std::uint16_t kProtocolVersion = 2;

// Channel 0 carries everything reliable, channel 1 the replication streams
// (unreliable and sequenced: a late stream message is dropped, never replayed).
constexpr std::uint8_t kReliableChannel = 0;
constexpr std::uint8_t kStreamChannel = 1;
constexpr std::size_t kChannelCount = 2;

// Client to server.
enum class ClientMsg : std::uint8_t {
    Hello = 1,
    JoinRandom = 2,
    CreateRoom = 3,
    LeaveRoom = 4,
    SetPlayerName = 5,
    SetRoomFlags = 6,
    SetRoomScene = 7,
    RequestOwnership = 8,
    Rpc = 9,
    Stream = 10,
    // Joins a random open room, or creates one when there is none, in one
    // step on the server: two clients that search at once always meet.
    JoinOrCreateRoom = 11,
};

// Server to client.
enum class ServerMsg : std::uint8_t {
    Welcome = 64,
    Refused = 65,
    JoinedLobby = 66,
    JoinRandomFailed = 67,
    CreateRoomFailed = 68,
    JoinedRoom = 69,
    RoomState = 70,
    RoomFlags = 71,
    Ownership = 72,
    OwnershipRefused = 73,
    Rpc = 74,
    Stream = 75,
    LeftRoom = 76,
    Notice = 77,
    RoomScene = 78,
};

// Who receives a remote call. The buffered targets are also kept by the
// room and replayed to players who join later.
enum class RpcTarget : std::uint8_t { All = 0, Others = 1, AllBuffered = 2, OthersBuffered = 3 };
constexpr std::uint8_t kRpcTargetCount = 4;
inline bool isBuffered(RpcTarget t) { return t == RpcTarget::AllBuffered || t == RpcTarget::OthersBuffered; }

// Room switches, sent as one byte.
constexpr std::uint8_t kRoomOpen = 1;
constexpr std::uint8_t kRoomVisible = 2;

// Limits. A message over a limit that a well-behaved client never reaches
// (size, shape) gets the sender dropped; a request over a room limit is
// answered with a failure.
constexpr std::size_t kMaxMessageBytes = 1200;  // one datagram, no fragments
constexpr std::size_t kMaxNameBytes = 32;       // room, player, method, scene, version
// A room the server names is this prefix and a number below 2^63 (19 digits).
constexpr std::size_t kMaxRoomPrefixBytes = kMaxNameBytes - 19;
constexpr std::size_t kMaxStringValueBytes = 256;  // a string inside a stream or a call
constexpr std::size_t kMaxCallArgs = 4;
constexpr std::size_t kMaxBufferedCalls = 128;        // per room
constexpr std::size_t kMaxBufferedBytes = 16 * 1024;  // per room
constexpr std::size_t kMaxViewsPerRoom = 64;
constexpr std::int32_t kMaxViewId = 9999;  // view ids run from 1
constexpr std::uint8_t kMaxRoomPlayers = 16;
constexpr std::uint32_t kMaxPlayerTtlMs = 5 * 60 * 1000;

// Per-client message rate: a bucket of kRateBurst messages refilled at
// kRatePerSecond. Two views at 60 sends per second with their calls stay
// far below it; a client that empties it is dropped.
constexpr double kRatePerSecond = 600.0;
constexpr double kRateBurst = 1200.0;

// A connection that has not said Hello by then is dropped.
constexpr std::uint32_t kHandshakeTimeoutMs = 5000;
// Default time after which a client not heard at all is dropped: an
// opponent who goes silent has left the match (the game shows it within
// 3 s). The server pings kPingsPerSilenceTimeout times in it, so that an
// idle client on a link that loses a fifth of its datagrams is still heard
// long before it.
constexpr std::uint32_t kDefaultSilenceTimeoutMs = 3000;
constexpr std::uint32_t kPingsPerSilenceTimeout = 12;

}  // namespace rh::net
