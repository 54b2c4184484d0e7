#pragma once
// The room protocol's messages, one encoder each. Every message starts with
// its type byte (Protocol.h); the receiving side decodes with ByteReader and
// TypedValue and checks every field.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/Protocol.h"
#include "platform/net/TypedValue.h"
#include "platform/net/Wire.h"

namespace rh::net {

struct RoomOptions {
    std::uint8_t maxPlayers = 2;
    std::uint32_t playerTtlMs = 0;
    bool open = true;
    bool visible = true;
};

struct PlayerEntry {
    std::int32_t actorNumber = 0;
    std::string name;
    std::uint16_t roundTripMs = 0;
    bool inactive = false;
};

// The room a client is in. It names the server that holds the room, so that
// a lobby can hand out rooms on other servers without a client change.
struct RoomHandle {
    std::string name;
    std::string serverAddress;  // HOST:PORT
};

namespace msg {
// Client to server.
Bytes hello(const std::string& gameVersion, const std::string& playerName,
            std::uint16_t protocolVersion = kProtocolVersion);
Bytes joinRandom();
Bytes createRoom(const std::string& name, const RoomOptions& options);
// namePrefix: what the name of a room created by this request starts with.
Bytes joinOrCreateRoom(const std::string& namePrefix, const RoomOptions& options);
Bytes leaveRoom(bool becomeInactive);
Bytes setPlayerName(const std::string& name);
Bytes setRoomFlags(bool open, bool visible);
Bytes setRoomScene(const std::string& scene);
Bytes requestOwnership(std::int32_t viewId);
Bytes rpc(std::int32_t viewId, RpcTarget target, const std::string& method,
          const std::vector<TypedValue>& args);
Bytes stream(std::int32_t viewId, const std::vector<TypedValue>& values);

// Server to client.
Bytes welcome(std::int32_t clientId, const std::string& serverAddress);
Bytes refused(const std::string& reason);
Bytes joinedLobby();
Bytes joinRandomFailed(const std::string& reason);
Bytes createRoomFailed(const std::string& reason);
Bytes joinedRoom(const RoomHandle& room, const RoomOptions& options, std::int32_t localActor,
                 const std::string& scene);
Bytes roomState(std::int32_t master, const std::vector<PlayerEntry>& players);
Bytes roomFlags(bool open, bool visible);
Bytes ownership(std::int32_t viewId, std::int32_t owner);
Bytes ownershipRefused(std::int32_t viewId, std::int32_t owner);
Bytes rpcFrom(std::int32_t sender, std::int32_t viewId, const std::string& method,
              const std::vector<TypedValue>& args);
// valueBytes: the value list exactly as the owner sent it (count and values).
Bytes streamFrom(std::int32_t sender, std::int32_t viewId, const std::uint8_t* valueBytes, std::size_t n);
Bytes leftRoom();
Bytes notice(const std::string& reason);
Bytes roomScene(const std::string& scene);
}  // namespace msg

// Values in one stream message, at most.
constexpr std::size_t kMaxStreamValues = 64;

}  // namespace rh::net
