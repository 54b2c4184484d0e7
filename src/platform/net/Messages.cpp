/*
 * Builds the protocol's messages as byte buffers and keeps no state between calls. Each encoder
 * takes a writer that already holds the type byte, appends its fields in a fixed order and hands
 * the buffer out with take(). That order is the wire format: the client's handlers read server
 * messages back field by field in the same sequence, so a field added, moved or widened here has
 * to change in the reader too.
 */
#include "platform/net/Messages.h"

namespace rh::net::msg {

namespace {
ByteWriter start(ClientMsg t) {
    ByteWriter w;
    w.u8(std::uint8_t(t));
    return w;
}
ByteWriter start(ServerMsg t) {
    ByteWriter w;
    w.u8(std::uint8_t(t));
    return w;
}
// Packs both switches into one byte: open but not visible gives kRoomOpen alone, neither gives 0.
// The client unpacks it by testing each bit.
std::uint8_t flags(bool open, bool visible) { return (open ? kRoomOpen : 0) | (visible ? kRoomVisible : 0); }
Bytes reason(ServerMsg t, const std::string& text) {
    ByteWriter w = start(t);
    w.str(text);
    return w.take();
}
}  // namespace

// The magic number and protocol version precede the strings, so a reader can tell a foreign or
// mismatched peer before it parses anything of variable length.
Bytes hello(const std::string& gameVersion, const std::string& playerName, std::uint16_t protocolVersion) {
    ByteWriter w = start(ClientMsg::Hello);
    w.u32(kProtocolMagic);
    w.u16(protocolVersion);
    w.str(gameVersion);
    w.str(playerName);
    return w.take();
}

Bytes joinRandom() { return start(ClientMsg::JoinRandom).take(); }

Bytes createRoom(const std::string& name, const RoomOptions& o) {
    ByteWriter w = start(ClientMsg::CreateRoom);
    w.str(name);
    w.u8(o.maxPlayers);
    w.u32(o.playerTtlMs);
    w.u8(flags(o.open, o.visible));
    return w.take();
}

Bytes joinOrCreateRoom(const std::string& namePrefix, const RoomOptions& o) {
    ByteWriter w = start(ClientMsg::JoinOrCreateRoom);
    w.str(namePrefix);
    w.u8(o.maxPlayers);
    w.u32(o.playerTtlMs);
    w.u8(flags(o.open, o.visible));
    return w.take();
}

Bytes leaveRoom(bool becomeInactive) {
    ByteWriter w = start(ClientMsg::LeaveRoom);
    w.u8(becomeInactive ? 1 : 0);
    return w.take();
}

Bytes setPlayerName(const std::string& name) {
    ByteWriter w = start(ClientMsg::SetPlayerName);
    w.str(name);
    return w.take();
}

Bytes setRoomFlags(bool open, bool visible) {
    ByteWriter w = start(ClientMsg::SetRoomFlags);
    w.u8(flags(open, visible));
    return w.take();
}

Bytes setRoomScene(const std::string& scene) {
    ByteWriter w = start(ClientMsg::SetRoomScene);
    w.str(scene);
    return w.take();
}

Bytes requestOwnership(std::int32_t viewId) {
    ByteWriter w = start(ClientMsg::RequestOwnership);
    w.i32(viewId);
    return w.take();
}

Bytes rpc(std::int32_t viewId, RpcTarget target, const std::string& method,
          const std::vector<TypedValue>& args) {
    ByteWriter w = start(ClientMsg::Rpc);
    w.i32(viewId);
    w.u8(std::uint8_t(target));
    w.str(method);
    writeValues(w, args);
    return w.take();
}

// The value list goes last, so a relay can cut it off after the type and view id and hand the
// bytes to streamFrom without rebuilding them.
Bytes stream(std::int32_t viewId, const std::vector<TypedValue>& values) {
    ByteWriter w = start(ClientMsg::Stream);
    w.i32(viewId);
    writeValues(w, values);
    return w.take();
}

Bytes welcome(std::int32_t clientId, const std::string& serverAddress) {
    ByteWriter w = start(ServerMsg::Welcome);
    w.i32(clientId);
    w.str(serverAddress);
    return w.take();
}

Bytes refused(const std::string& text) { return reason(ServerMsg::Refused, text); }
Bytes joinedLobby() { return start(ServerMsg::JoinedLobby).take(); }
Bytes joinRandomFailed(const std::string& text) { return reason(ServerMsg::JoinRandomFailed, text); }
Bytes createRoomFailed(const std::string& text) { return reason(ServerMsg::CreateRoomFailed, text); }

// Read back by onJoinedRoomMessage in this order. The local player's number travels here because
// the client needs it to recognise itself in the room states that follow.
Bytes joinedRoom(const RoomHandle& room, const RoomOptions& o, std::int32_t localActor,
                 const std::string& scene) {
    ByteWriter w = start(ServerMsg::JoinedRoom);
    w.str(room.name);
    w.str(room.serverAddress);
    w.u8(o.maxPlayers);
    w.u32(o.playerTtlMs);
    w.u8(flags(o.open, o.visible));
    w.i32(localActor);
    w.str(scene);
    return w.take();
}

Bytes roomState(std::int32_t master, const std::vector<PlayerEntry>& players) {
    ByteWriter w = start(ServerMsg::RoomState);
    w.i32(master);
    // The count is a single byte and the client reads exactly that many entries, so the list may
    // hold at most 255 players, inactive ones included.
    w.u8(std::uint8_t(players.size()));
    for (const auto& p : players) {
        w.i32(p.actorNumber);
        w.str(p.name);
        w.u16(p.roundTripMs);
        // Inactive players are sent too; the client reads them and leaves them out of its player
        // list.
        w.u8(p.inactive ? 1 : 0);
    }
    return w.take();
}

Bytes roomFlags(bool open, bool visible) {
    ByteWriter w = start(ServerMsg::RoomFlags);
    w.u8(flags(open, visible));
    return w.take();
}

Bytes ownership(std::int32_t viewId, std::int32_t owner) {
    ByteWriter w = start(ServerMsg::Ownership);
    w.i32(viewId);
    w.i32(owner);
    return w.take();
}

// Carries the present owner, not just a refusal, so a client that had already marked the view as
// its own can put the right number back.
Bytes ownershipRefused(std::int32_t viewId, std::int32_t owner) {
    ByteWriter w = start(ServerMsg::OwnershipRefused);
    w.i32(viewId);
    w.i32(owner);
    return w.take();
}

Bytes rpcFrom(std::int32_t sender, std::int32_t viewId, const std::string& method,
              const std::vector<TypedValue>& args) {
    ByteWriter w = start(ServerMsg::Rpc);
    w.i32(sender);
    w.i32(viewId);
    w.str(method);
    writeValues(w, args);
    return w.take();
}

Bytes streamFrom(std::int32_t sender, std::int32_t viewId, const std::uint8_t* valueBytes, std::size_t n) {
    ByteWriter w = start(ServerMsg::Stream);
    w.i32(sender);
    w.i32(viewId);
    // Copied without a length of its own: the list starts with its count, and the client drops the
    // message if bytes remain after the last value.
    w.raw(valueBytes, n);
    return w.take();
}

Bytes leftRoom() { return start(ServerMsg::LeftRoom).take(); }
Bytes notice(const std::string& text) { return reason(ServerMsg::Notice, text); }
Bytes roomScene(const std::string& scene) {
    ByteWriter w = start(ServerMsg::RoomScene);
    w.str(scene);
    return w.take();
}

}  // namespace rh::net::msg
