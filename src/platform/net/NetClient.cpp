/*
 * Runs the client's connection as a state machine driven by service(). Requests check the current
 * state, move it on at once and queue a message; the server's answer, or a transport event, later
 * moves it again and calls the listeners. Messages wait in outgoing_ until the send rate lets
 * flush() pass them to the transport, while streams of owned views are added at the serialisation
 * rate. connection_ holds the coarse phase that decides whether queueing is allowed, and state_
 * the finer step within it. Both have to be kept in step.
 */
#include "platform/net/NetClient.h"

#include <algorithm>
#include <charconv>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/NetworkView.h"

namespace rh::net {

// The texts are for players and differ from the enumerators in places, such as "Authenticating"
// for Handshaking. The return after the switch covers values outside the enum.
const char* clientStateName(ClientState s) {
    switch (s) {
        case ClientState::PeerCreated:
            return "PeerCreated";
        case ClientState::ConnectingToServer:
            return "ConnectingToServer";
        case ClientState::StartingLocalServer:
            return "StartingLocalServer";
        case ClientState::Handshaking:
            return "Authenticating";
        case ClientState::JoinedLobby:
            return "JoinedLobby";
        case ClientState::JoiningRoom:
            return "Joining";
        case ClientState::CreatingRoom:
            return "CreatingRoom";
        case ClientState::Joined:
            return "Joined";
        case ClientState::Leaving:
            return "Leaving";
        case ClientState::Disconnecting:
            return "Disconnecting";
        case ClientState::Disconnected:
            return "Disconnected";
        case ClientState::Refused:
            return "Refused";
    }
    return "Unknown";
}

bool parseServerAddress(const std::string& text, std::string& host, std::uint16_t& port) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
    unsigned value = 0;
    const char* first = text.data() + colon + 1;
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    // Stopping short of the end rejects "80x"; the range check rejects 0 and anything that would
    // be cut when narrowed to 16 bits, such as 70000.
    if (ec != std::errc() || ptr != last || value == 0 || value > 65535) return false;
    host = text.substr(0, colon);
    port = std::uint16_t(value);
    return true;
}

bool isLocalAddress(const std::string& host) { return host == "localhost" || host.rfind("127.", 0) == 0; }

NetClient::NetClient(TransportFactory factory) : factory_(std::move(factory)) {}

// Polls the transport itself instead of calling service(), so no listener is called during
// destruction. Events other than the disconnect are discarded.
NetClient::~NetClient() {
    if (!transport_ || connection_ == ConnectionState::Disconnected) return;
    // Say goodbye before the process goes, so the room hears of it now and
    // not only when the server's timeout runs out.
    if (connection_ != ConnectionState::Disconnecting) disconnect();
    // Bounds the wait: with a server that never answers, destruction takes about one second at
    // most.
    const auto until = Clock::now() + std::chrono::milliseconds(1000);
    std::vector<TransportEvent> events;
    while (Clock::now() < until) {
        events.clear();
        transport_->poll(events);
        for (auto& e : events)
            if (e.kind == TransportEventKind::Disconnected) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void NetClient::info(const std::string& text) const {
    if (logLevel_ != NetLogLevel::ErrorsOnly) logInfo("net: " + text);
}

void NetClient::notify(const std::function<void(NetListener&)>& f) {
    // Listeners may add or remove listeners (a scene change destroys them).
    auto copy = listeners_;
    // Walking the copy keeps the loop valid when a callback changes the list, and looking each
    // pointer up again skips a listener that an earlier callback removed and perhaps destroyed.
    // One added during the round first hears the next event.
    for (auto* l : copy)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) f(*l);
}

// A second registration is ignored, so one removal is enough. The pointers are not owned: a
// listener has to be removed before it is destroyed.
void NetClient::addListener(NetListener* l) {
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void NetClient::removeListener(NetListener* l) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

// ---- connection

bool NetClient::connectUsingSettings(const std::string& gameVersion) {
    if (connection_ != ConnectionState::Disconnected) return false;
    if (!isValidName(gameVersion)) {
        lastError_ = "game version must be 1 to 32 printable characters";
        logError("net: " + lastError_);
        return false;
    }
    gameVersion_ = gameVersion;
    // Each call by the game allows one new attempt at starting a local server.
    triedLocalServer_ = false;
    lastError_.clear();
    startConnect();
    // True means only that an attempt is under way. Success shows later through
    // onConnectedToServer, failure through onDisconnected.
    return connection_ == ConnectionState::Connecting;
}

// Also called from onDisconnected for the retry. The assignment destroys the previous transport,
// so no reference into it may be held across this call. Failure is reported through connection_
// and lastError_.
void NetClient::startConnect() {
    transport_ = factory_();
    info("connecting to " + server_.host + ":" + std::to_string(server_.port));
    if (!transport_ || !transport_->connect(server_.host, server_.port, server_.connectTimeoutMs)) {
        lastError_ = "cannot reach " + server_.host + ":" + std::to_string(server_.port);
        logError("net: " + lastError_);
        connection_ = ConnectionState::Disconnected;
        state_ = ClientState::Disconnected;
        return;
    }
    connection_ = ConnectionState::Connecting;
    state_ = ClientState::ConnectingToServer;
}

void NetClient::disconnect() {
    if (connection_ == ConnectionState::Disconnected || connection_ == ConnectionState::Disconnecting) return;
    info("disconnecting");
    // Sent before the transport closes, so that messages still waiting for the send rate, a leave
    // request for example, are handed over first.
    flush();
    transport_->disconnect();
    connection_ = ConnectionState::Disconnecting;
    state_ = ClientState::Disconnecting;
    clearRoom();
}

int NetClient::roundTripMs() const { return transport_ && connected() ? int(transport_->roundTripMs()) : 0; }

// Either retries once with a local server, telling no listener, or ends the connection and reports
// it.
void NetClient::onDisconnected(const std::string& reason) {
    // Once the transport connects, state_ is Handshaking, so a loss after that means something did
    // answer and no local server is started.
    const bool wasConnecting =
        connection_ == ConnectionState::Connecting && state_ == ClientState::ConnectingToServer;
    if (wasConnecting && server_.startLocalServer && starter_ && !triedLocalServer_ &&
        isLocalAddress(server_.host)) {
        // Nothing answers on this machine: become the server, or find the
        // one that another copy started meanwhile.
        triedLocalServer_ = true;
        state_ = ClientState::StartingLocalServer;
        std::string err;
        if (starter_(server_.port, gameVersion_, err))
            logInfo("net: started a room server on port " + std::to_string(server_.port));
        else
            logInfo("net: no local room server started (" + err + "); trying again");
        // Retries even if the starter failed, since the port may be taken by a server that can be
        // joined. triedLocalServer_ is set by now, so a second failure goes on to the ending
        // below.
        startConnect();
        return;
    }
    // A refusal has already stored the server's own reason; the closing that follows must not
    // replace it with "connection lost".
    const bool refused = state_ == ClientState::Refused;
    if (!refused && !reason.empty()) lastError_ = reason;
    connection_ = ConnectionState::Disconnected;
    if (!refused) state_ = ClientState::Disconnected;
    clearRoom();
    info("disconnected" + (reason.empty() ? std::string() : ": " + reason));
    // Copied because a listener may reconnect from the callback, which clears lastError_.
    const std::string why = lastError_;
    notify([&](NetListener& l) { l.onDisconnected(why); });
}

// ---- lobby and rooms

bool NetClient::joinRandomRoom() {
    // Leaving JoinedLobby at once blocks a second join until the server has answered. True means
    // queued, not joined.
    if (state_ != ClientState::JoinedLobby) return false;
    state_ = ClientState::JoiningRoom;
    queue(msg::joinRandom());
    return true;
}

bool NetClient::createRoom(const std::string& name, const RoomOptions& options) {
    if (state_ != ClientState::JoinedLobby && state_ != ClientState::JoiningRoom) return false;
    if (!isValidName(name)) return false;
    state_ = ClientState::CreatingRoom;
    queue(msg::createRoom(name, options));
    return true;
}

bool NetClient::joinOrCreateRandomRoom(const std::string& namePrefix, const RoomOptions& options) {
    if (state_ != ClientState::JoinedLobby) return false;
    // The prefix has a limit of its own because the server appends a number to form the room's
    // name.
    if (namePrefix.size() > kMaxRoomPrefixBytes || !isValidName(namePrefix)) return false;
    state_ = ClientState::JoiningRoom;
    queue(msg::joinOrCreateRoom(namePrefix, options));
    return true;
}

bool NetClient::leaveRoom(bool becomeInactive) {
    if (!inRoom()) return false;
    info("leaving room " + room_.name);
    queue(msg::leaveRoom(becomeInactive));
    // inRoom() is false from here on, so calls and streams still arriving are ignored, but the
    // room and player list stay readable until LeftRoom clears them.
    state_ = ClientState::Leaving;
    return true;
}

void NetClient::setPlayerName(const std::string& name) {
    if (!isValidName(name, true)) return;
    playerName_ = name;
    // The local entry changes at once, without waiting for the next room state. Before the
    // connection is up, the name is only stored and goes out with the hello.
    for (auto& p : players_)
        if (p.isLocal) p.name = name;
    if (connected()) queue(msg::setPlayerName(name));
}

// The pointer reaches into players_ and is good only until the next room state or clearRoom().
const NetPlayer* NetClient::player(std::int32_t actorNumber) const {
    for (const auto& p : players_)
        if (p.actorNumber == actorNumber) return &p;
    return nullptr;
}

void NetClient::setRoomOpen(bool open) {
    if (!isMasterClient()) return;
    roomOptions_.open = open;
    // Both flags share one message, so the unchanged one is repeated from roomOptions_.
    queue(msg::setRoomFlags(roomOptions_.open, roomOptions_.visible));
}

void NetClient::setRoomVisible(bool visible) {
    if (!isMasterClient()) return;
    roomOptions_.visible = visible;
    queue(msg::setRoomFlags(roomOptions_.open, roomOptions_.visible));
}

// Leaves views_ alone, as those belong to the scene and register themselves. Zeroing master_ also
// makes the next room's first master count as news, not as a switch.
void NetClient::clearRoom() {
    players_.clear();
    owners_.clear();
    localActor_ = 0;
    master_ = 0;
    room_ = {};
    roomScene_.clear();
}

// ---- views

void NetClient::registerView(NetworkView* v) {
    // The first view registered under an id keeps it; registering the same view again is harmless.
    auto [it, added] = views_.emplace(v->viewID, v);
    if (!added && it->second != v)
        logError("net: two network views with view id " + std::to_string(v->viewID) + "; '" +
                 v->gameObject().path() + "' is not on the network");
}

void NetClient::unregisterView(NetworkView* v) {
    auto it = views_.find(v->viewID);
    // A duplicate that never got the id must not remove the view that holds it.
    if (it != views_.end() && it->second == v) views_.erase(it);
}

NetworkView* NetClient::view(std::int32_t viewId) const {
    auto it = views_.find(viewId);
    return it == views_.end() ? nullptr : it->second;
}

std::int32_t NetClient::ownerOf(std::int32_t viewId) const {
    auto it = owners_.find(viewId);
    return it == owners_.end() ? 0 : it->second;
}

bool NetClient::isMine(std::int32_t viewId) const {
    // Without the zero test, outside a room each unowned view would count as ours, since both
    // sides would be 0.
    return localActor_ != 0 && ownerOf(viewId) == localActor_;
}

void NetClient::requestOwnership(std::int32_t viewId) {
    if (!inRoom()) return;
    // Taken at once where the server will grant it (nobody here owns the
    // view); the server's answer confirms it or gives it back.
    const std::int32_t owner = ownerOf(viewId);
    // Say we are player 2 and view 7 belongs to player 1: if 1 has left the list, view 7 is ours
    // at once; if 1 is still there, nothing changes until the answer comes.
    if (owner == 0 || !player(owner)) owners_[viewId] = localActor_;
    info("requesting ownership of view " + std::to_string(viewId));
    queue(msg::requestOwnership(viewId));
}

// Only queues the call. It does not run here unless the server sends it back, in which case it
// arrives through onRpc.
void NetClient::rpc(std::int32_t viewId, RpcTarget target, const std::string& method,
                    std::vector<TypedValue> args) {
    if (!inRoom()) return;
    if (!isValidName(method) || args.size() > kMaxCallArgs) {
        logError("net: remote call '" + method + "' cannot be sent");
        return;
    }
    info("remote call " + method + " on view " + std::to_string(viewId));
    queue(msg::rpc(viewId, target, method, args));
}

// ---- the per-frame work

void NetClient::queue(const Bytes& data, bool stream) {
    // Messages offered before the Welcome or after a disconnect are dropped, not kept for later.
    if (!transport_ || connection_ != ConnectionState::Connected) return;
    outgoing_.push_back({data, stream});
}

// Keeps the queue's order. Bytes are counted here, so the hello, which bypasses the queue, is not
// in bytesSent().
void NetClient::flush() {
    if (!transport_) return;
    for (auto& o : outgoing_) {
        bytesSent_ += o.data.size();
        transport_->send(o.stream ? kStreamChannel : kReliableChannel, o.data, !o.stream);
    }
    outgoing_.clear();
}

void NetClient::serializeViews() {
    for (auto& [id, v] : views_) {
        if (!isMine(id) || !v->hasActiveObservers()) continue;
        NetStream s;
        v->writeStream(s);
        if (s.values().empty()) continue;
        // The receiving side reads with the same limit and would drop the whole message, so the
        // view is skipped here with an error.
        if (s.values().size() > kMaxStreamValues) {
            logError("net: view " + std::to_string(id) + " writes more values than a stream carries");
            continue;
        }
        queue(msg::stream(id, s.values()), true);
    }
}

void NetClient::service() {
    if (!transport_) return;
    events_.clear();
    transport_->poll(events_);
    for (auto& e : events_) onTransportEvent(e);
    // Handling a disconnect can run startConnect(), which leaves no transport if the factory
    // returns none.
    if (!transport_) return;
    const auto now = Clock::now();
    if (inRoom() && now >= nextSerialize_) {
        // Steps from the planned time, not from now, so frame jitter does not lower the average
        // rate. At 10 per second the step is 100 ms: due at 1000 and run at 1016, the next is
        // 1100. After a stall until 5000 it becomes 4900, so at most one missed period is carried
        // over instead of a burst of forty.
        nextSerialize_ = std::max(nextSerialize_ + std::chrono::microseconds(1000000 / serializationRate_),
                                  now - std::chrono::microseconds(1000000 / serializationRate_));
        serializeViews();
    }
    // The send rate paces the game's messages; the handshake and the
    // goodbye go out at once and leave the pace alone.
    const bool due = now >= nextSend_;
    if (due)
        nextSend_ = std::max(nextSend_ + std::chrono::microseconds(1000000 / sendRate_),
                             now - std::chrono::microseconds(1000000 / sendRate_));
    if (due || connection_ != ConnectionState::Connected) {
        flush();
        std::vector<TransportEvent> none;
        transport_->poll(none);  // puts what was queued on the wire now
        // This poll can also bring events in; they are handled now, or they would be lost with the
        // local vector.
        for (auto& e : none) onTransportEvent(e);
    }
}

void NetClient::onTransportEvent(TransportEvent& e) {
    switch (e.kind) {
        case TransportEventKind::Connected:
            // A connect that completes after the game has called disconnect() is ignored.
            if (connection_ != ConnectionState::Connecting) return;
            state_ = ClientState::Handshaking;
            // Sent directly because queue() drops everything until the Welcome arrives.
            transport_->send(kReliableChannel, msg::hello(gameVersion_, playerName_), true);
            break;
        case TransportEventKind::Disconnected:
            onDisconnected(connection_ == ConnectionState::Disconnecting ? "" : "connection lost");
            break;
        case TransportEventKind::Received:
            bytesReceived_ += e.data.size();
            // Connecting has to pass, since Welcome and Refused arrive in that phase.
            if (connection_ == ConnectionState::Disconnecting || connection_ == ConnectionState::Disconnected)
                return;
            onServerMessage(e.data);
            break;
    }
}

}  // namespace rh::net
