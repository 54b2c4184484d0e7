// What the room client does with each message from the server. The server is
// checked too: a message that does not decode is logged and ignored.
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetworkView.h"

namespace rh::net {

// Reads the type byte and lets the chosen case decode the rest. A handled message returns; a case
// that breaks, or an unknown type, ends at the warning below the switch. State is updated before
// listeners are called, so a callback can act on it at once: joinRandomRoom() from onJoinedLobby
// works only because state_ is already JoinedLobby.
void NetClient::onServerMessage(const Bytes& data) {
    ByteReader r(data);
    const auto type = ServerMsg(r.u8());
    auto reason = [&r] { return r.str(kMaxStringValueBytes); };
    switch (type) {
        case ServerMsg::Welcome: {
            // Both fields are read only to check that the message is whole.
            r.i32();
            r.str(kMaxStringValueBytes);
            if (!r.ok()) break;
            // From here queue() accepts messages. state_ stays at Handshaking until JoinedLobby
            // arrives, so room requests are still turned down.
            connection_ = ConnectionState::Connected;
            info("connected to " + server_.host + ":" + std::to_string(server_.port));
            notify([](NetListener& l) { l.onConnectedToServer(); });
            return;
        }
        case ServerMsg::Refused: {
            lastError_ = reason();
            if (!r.ok()) break;
            // connection_ is not touched and no listener is called yet. When the transport closes,
            // onDisconnected sees this state, keeps it and passes lastError_ on.
            state_ = ClientState::Refused;
            logError("net: the server refused this game: " + lastError_);
            return;
        }
        case ServerMsg::JoinedLobby:
            if (!r.atEnd()) break;
            state_ = ClientState::JoinedLobby;
            notify([](NetListener& l) { l.onJoinedLobby(); });
            return;
        case ServerMsg::JoinRandomFailed: {
            std::string why = reason();
            if (!r.ok()) break;
            // Back in the lobby before the callback, so the listener can create a room straight
            // away.
            state_ = ClientState::JoinedLobby;
            info("random join failed: " + why);
            notify([&](NetListener& l) { l.onJoinRandomFailed(why); });
            return;
        }
        case ServerMsg::CreateRoomFailed: {
            std::string why = reason();
            if (!r.ok()) break;
            state_ = ClientState::JoinedLobby;
            lastError_ = why;
            logError("net: room creation failed: " + why);
            notify([&](NetListener& l) { l.onCreateRoomFailed(why); });
            return;
        }
        case ServerMsg::JoinedRoom:
            onJoinedRoomMessage(r);
            return;
        case ServerMsg::RoomState:
            onRoomState(r);
            return;
        case ServerMsg::RoomFlags: {
            const std::uint8_t f = r.u8();
            if (!r.ok()) break;
            roomOptions_.open = f & kRoomOpen;
            roomOptions_.visible = f & kRoomVisible;
            return;
        }
        case ServerMsg::Ownership: {
            // Declarators are initialised from left to right, so the view is read before the
            // owner. As two arguments of one call, the reads would have no fixed order.
            const std::int32_t view = r.i32(), owner = r.i32();
            if (!r.ok()) break;
            // Confirms a claim made early by requestOwnership(), or replaces it if the server
            // names somebody else.
            owners_[view] = owner;
            return;
        }
        case ServerMsg::OwnershipRefused: {
            const std::int32_t view = r.i32(), owner = r.i32();
            if (!r.ok()) break;
            // Takes back an early claim before the listeners hear of the refusal, so isMine() is
            // already false for them if another player holds the view.
            owners_[view] = owner;
            info("ownership of view " + std::to_string(view) + " refused; player " + std::to_string(owner) +
                 " holds it");
            notify([&](NetListener& l) { l.onOwnershipRefused(view, owner); });
            return;
        }
        case ServerMsg::Rpc:
            onRpc(r);
            return;
        case ServerMsg::Stream:
            onStream(r);
            return;
        case ServerMsg::LeftRoom:
            // Cleared before the callback, so listeners find no room, no players and no owned
            // views.
            clearRoom();
            state_ = ClientState::JoinedLobby;
            notify([](NetListener& l) { l.onLeftRoom(); });
            return;
        case ServerMsg::Notice: {
            std::string text = reason();
            if (!r.ok()) break;
            logWarning("net: server says: " + text);
            return;
        }
        case ServerMsg::RoomScene: {
            std::string scene = r.str(kMaxNameBytes);
            if (!r.ok()) break;
            roomScene_ = scene;
            syncSceneOnJoin();
            return;
        }
    }
    // An empty message has no type byte to show and is reported as type 0.
    logWarning("net: a message from the server did not decode (type " +
               std::to_string(int(data.empty() ? 0 : data[0])) + ")");
}

// Decodes into locals first and checks once at the end, so a damaged message leaves the current
// state as it was.
void NetClient::onJoinedRoomMessage(ByteReader& r) {
    RoomHandle handle;
    RoomOptions o;
    handle.name = r.str(kMaxNameBytes);
    handle.serverAddress = r.str(kMaxStringValueBytes);
    o.maxPlayers = r.u8();
    o.playerTtlMs = r.u32();
    const std::uint8_t f = r.u8();
    const std::int32_t actor = r.i32();
    std::string scene = r.str(kMaxNameBytes);
    if (!r.ok()) {
        logWarning("net: a room join from the server did not decode");
        return;
    }
    o.open = f & kRoomOpen;
    o.visible = f & kRoomVisible;
    // Has to come before the assignments below, because it resets the room, the player number and
    // the scene name that they fill.
    clearRoom();
    forgetOwnership();
    room_ = handle;
    roomOptions_ = o;
    localActor_ = actor;
    roomScene_ = scene;
    // Puts the local player in the list right away, so that player() finds it inside onJoinedRoom.
    // The first room state replaces this entry, round-trip time included.
    players_.push_back({actor, playerName_, 0, true});
    state_ = ClientState::Joined;
    info("joined room " + handle.name + " on " + handle.serverAddress + " as player " +
         std::to_string(actor));
    notify([](NetListener& l) { l.onJoinedRoom(); });
    // Runs after the listeners, and needs state_ to be Joined already, as it does nothing outside
    // a room.
    syncSceneOnJoin();
}

void NetClient::syncSceneOnJoin() {
    if (!syncScene_ || !engine_ || !inRoom()) return;
    const std::string current = engine_->activeScene() ? engine_->activeScene()->name : std::string();
    if (roomScene_.empty()) {
        // The first player in names the room's scene: its own.
        if (isMasterClient() && !current.empty()) {
            roomScene_ = current;
            queue(msg::setRoomScene(current));
        }
        return;
    }
    // Already there: loading again would restart the scene the player is in.
    if (roomScene_ == current) return;
    // Only scenes of this game's own build list are ever loaded for a peer,
    // and of those only the ones the game plays online.
    if (engine_->buildIndexOf(roomScene_) < 0) {
        logWarning("net: the room's scene '" + roomScene_ + "' is not one of this game's scenes");
        return;
    }
    // An empty list sets no limit, so then any scene of the build list may be loaded.
    if (!syncable_.empty() && std::find(syncable_.begin(), syncable_.end(), roomScene_) == syncable_.end()) {
        logWarning("net: the room's scene '" + roomScene_ + "' is not played online; not loading it");
        return;
    }
    info("loading the room's scene " + roomScene_);
    engine_->loadScene(roomScene_);
}

// Each room state is the full list and replaces the old one; nothing is merged. It is built aside
// and taken over only if it decoded whole.
void NetClient::onRoomState(ByteReader& r) {
    const std::int32_t master = r.i32();
    const std::uint8_t n = r.u8();
    std::vector<NetPlayer> list;
    // The count comes from the message, so the loop also ends as soon as a read fails, instead of
    // adding entries from a message that is too short.
    for (std::uint8_t i = 0; i < n && r.ok(); ++i) {
        NetPlayer p;
        p.actorNumber = r.i32();
        p.name = r.str(kMaxNameBytes);
        p.roundTripMs = r.u16();
        const bool inactive = r.u8() != 0;
        p.isLocal = p.actorNumber == localActor_;
        // An inactive player's fields still have to be read in full, or the next entry would start
        // at the wrong byte.
        if (!inactive) list.push_back(std::move(p));
    }
    // A state that arrives while leaving is dropped, so it cannot refill a room the player has
    // given up.
    if (!r.ok() || !inRoom()) return;
    std::sort(list.begin(), list.end(),
              [](const NetPlayer& a, const NetPlayer& b) { return a.actorNumber < b.actorNumber; });
    // Zero means that no master was known yet. After a join, 0 to 1 is not reported as a switch; a
    // later change from 1 to 2 is.
    const bool masterChanged = master_ != 0 && master != master_;
    players_ = std::move(list);
    master_ = master;
    // Players and master are both replaced before the first callback, so listeners see one
    // consistent room. Pointers obtained from player() earlier are no longer good.
    notify([](NetListener& l) { l.onPlayerListChanged(); });
    if (masterChanged) {
        info("player " + std::to_string(master) + " is the room master now");
        notify([&](NetListener& l) { l.onMasterClientSwitched(master); });
    }
}

// The sender is read because it comes first on the wire, but it is not passed on to the view.
void NetClient::onRpc(ByteReader& r) {
    const std::int32_t sender = r.i32();
    const std::int32_t viewId = r.i32();
    std::string method = r.str(kMaxNameBytes);
    std::vector<TypedValue> args;
    // Bytes left over after the arguments also count as a decoding failure, so a message is either
    // understood completely or not run at all.
    if (!readValues(r, kMaxCallArgs, args) || !r.atEnd()) {
        logWarning("net: a remote call from the server did not decode");
        return;
    }
    if (!inRoom()) return;
    NetworkView* v = view(viewId);
    // Can happen while the players' scenes differ, for instance before the room's scene has
    // loaded; the call is dropped, not kept.
    if (!v) {
        logWarning("net: remote call '" + method + "' for view " + std::to_string(viewId) +
                   ", which this scene lacks");
        return;
    }
    (void)sender;
    v->receiveCall(method, args);
}

// Streams that cannot be used are dropped without a log line, unlike remote calls.
void NetClient::onStream(ByteReader& r) {
    const std::int32_t sender = r.i32();
    const std::int32_t viewId = r.i32();
    std::vector<TypedValue> values;
    if (!readValues(r, kMaxStreamValues, values) || !r.atEnd() || !inRoom()) return;
    NetworkView* v = view(viewId);
    // The server relays only the owner's stream; a stream for a view that
    // this device owns, or from another player, is not applied.
    if (!v || sender == localActor_ || ownerOf(viewId) != sender || !v->hasActiveObservers()) return;
    NetStream s(std::move(values), sender);
    // Set only for streams that passed the checks above, so ignored ones do not count as activity
    // for the view.
    lastStream_[viewId] = Clock::now();
    v->readStream(s);
}

}  // namespace rh::net
