/*
 * Runs the room server on one polling loop: transport events go to onConnect, onMessage and
 * onDisconnect, and a tick handles timeouts. A client must greet before anything else, then sits
 * in the lobby or in one room, where its calls and streams are checked and relayed to the other
 * players. Client and Room refer to each other by key, not pointer: a client holds a room name and
 * actor number, a room's player holds a peer id. join, leave and the disconnect path keep both
 * sides in step. A dropped client stays in clients_, marked dropping, until its disconnect event
 * arrives.
 */
#include "RoomServer.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>

namespace rh::rooms {

using namespace net;

namespace {
// Steady time in milliseconds: it does not jump when the wall clock is set, but only differences
// between two readings mean anything.
std::uint64_t nowMs() {
    using namespace std::chrono;
    return std::uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
std::string str(std::int64_t v) { return std::to_string(v); }
}  // namespace

// One seat in a room. It is separate from Client because an inactive player keeps the seat after
// its connection is gone.
struct RoomServer::Player {
    std::int32_t actor = 0;
    std::uint32_t peer = 0;  // 0 while inactive
    std::string name;
    bool inactive = false;
    std::uint64_t inactiveSinceMs = 0;
};

// The players vector includes inactive players, who still take up seats; activeCount leaves them
// out. Use the vector's size for capacity and activeCount to decide whether a room is still alive.
struct RoomServer::Room {
    std::string name;
    RoomOptions options;
    std::vector<Player> players;
    std::int32_t master = 0;
    // Numbers start at 1 and only go up, so 0 is free to mean no master in master and nobody
    // excluded in sendToRoom, and a number is not reused within a room.
    std::int32_t nextActor = 1;
    // Entries stay when their owner leaves. requestOwnership then finds no active holder and lets
    // another player take the view over.
    std::unordered_map<std::int32_t, std::int32_t> owners;  // view id -> actor
    // A call kept for players who join later. The message is already encoded as rpcFrom, so join
    // can send it as it stands.
    struct Call {
        std::int32_t sender;
        RpcTarget target;
        Bytes message;
    };
    std::vector<Call> buffered;
    // Sum of the message sizes in buffered. Whoever adds or removes a call must adjust it too,
    // since relayCall checks it against kMaxBufferedBytes.
    std::size_t bufferedBytes = 0;
    std::string scene;
    std::uint64_t lastStateMs = 0;
    std::size_t activeCount() const {
        return std::size_t(
            std::count_if(players.begin(), players.end(), [](const Player& p) { return !p.inactive; }));
    }
};

struct RoomServer::Client {
    std::uint32_t peer = 0;
    std::uint32_t strikes = 0;  // refused requests
    // When the client last entered the lobby. It is set by hello and by leave, and tick reads it
    // only for a greeted client without a room.
    std::uint64_t lobbySinceMs = 0;
    std::int32_t id = 0;
    std::string address;
    std::string name;
    bool greeted = false;
    // Set once the client has been told to go. Its further messages are ignored and drop does
    // nothing more, but the entry lives on until the transport reports the disconnect.
    bool dropping = false;
    std::uint64_t connectedMs = 0;
    // Starts full, so a new client may send a burst at once.
    double tokens = kRateBurst;
    std::uint64_t refillMs = 0;
    std::string room;  // empty: in the lobby (or not greeted)
    std::int32_t actor = 0;
    std::uint64_t forged = 0;
};

// addresses_ reads config_ because the parameter has been moved into it. This relies on the class
// declaring config_ before addresses_, as members are initialised in declaration order.
RoomServer::RoomServer(ServerConfig config, ServerLog log, std::unique_ptr<HostTransport> transport)
    : config_(std::move(config)),
      log_(std::move(log)),
      transport_(std::move(transport)),
      addresses_(config_.addressLimits) {}

// A configured clock replaces the steady one for timeouts, rate limits and ticks. The wait in
// shutdown does not use it.
std::uint64_t RoomServer::now() const { return config_.clock ? config_.clock() : nowMs(); }

// shutdown clears started_, so nothing is said twice when run has already shut the server down,
// and a server whose start failed has nothing to close.
RoomServer::~RoomServer() {
    if (started_) shutdown();
}

bool RoomServer::start() {
    transport_->setPeerMemoryCap(config_.peerMemoryBytes);
    // Installed before listen, so that even the first connection attempt passes through the
    // address limits.
    transport_->setConnectFilter(
        [this](const std::string& address, const std::function<std::size_t()>& open) {
            return admitConnection(address, open);
        });
    // A few spare connections so that a client over the cap hears why.
    if (!transport_->listen(config_.host, config_.port, config_.maxClients + 8, 64 * 1024)) {
        error_ = "cannot listen on " + config_.host + ":" + std::to_string(config_.port);
        return false;
    }
    // Set only after listen succeeded; shutdown does nothing without it.
    started_ = true;
    const std::string host = config_.host.empty() || config_.host == "0.0.0.0" ? "127.0.0.1" : config_.host;
    advertised_ = config_.advertiseAddress.empty() ? host + ":" + std::to_string(transport_->port())
                                                   : config_.advertiseAddress;
    log_.write("start",
               {{"port", str(transport_->port())},
                {"max_rooms", str(std::int64_t(config_.maxRooms))},
                {"max_clients", str(std::int64_t(config_.maxClients))},
                {"game_version", config_.gameVersion},
                {"protocol", str(kProtocolVersion)},
                {"max_players", str(config_.rules.maxPlayers)},
                {"remote_calls", str(std::int64_t(config_.rules.remoteCalls.size()))},
                {"connections_per_address", str(std::int64_t(config_.addressLimits.connectionsPerAddress))},
                {"peer_memory_bytes", str(std::int64_t(config_.peerMemoryBytes))}});
    lastTickMs_ = lastTrimMs_ = now();
    return true;
}

std::uint16_t RoomServer::port() const { return transport_->port(); }

// Blocks until stop is set or a drain has finished, then shuts down on the same thread. A set stop
// flag is noticed after the current poll returns.
void RoomServer::run(const std::atomic<bool>& stop) {
    while (!stop.load() && !drained()) poll(5);
    shutdown();
}

// Called by the transport for a new connection, before any Client exists. That is why a refusal
// here is logged with the address and not with a client id.
bool RoomServer::admitConnection(const std::string& address, const std::function<std::size_t()>& openFrom) {
    const AddressGuard::Verdict v = addresses_.admit(address, now(), openFrom);
    if (v == AddressGuard::Verdict::TooFast) refuse(Refusal::ConnectRate, {{"addr", address}});
    if (v == AddressGuard::Verdict::TooMany) refuse(Refusal::AddressConnections, {{"addr", address}});
    return v == AddressGuard::Verdict::Admit;
}

// Counts and logs a refusal, nothing more. Answering the client, striking it or dropping it is up
// to the caller.
void RoomServer::refuse(Refusal kind, std::initializer_list<LogField> fields) {
    ++stats_.refusals[std::size_t(kind)];
    refusals_.write(now(), kind, fields);
}

// Returns false when this strike dropped the client. With maxRefusedRequests at 3, the first two
// refusals return true and the third drops. Nothing lowers the count while the connection lasts.
bool RoomServer::strike(Client& c) {
    if (++c.strikes < config_.maxRefusedRequests) return true;
    drop(c, "refused requests");
    return false;
}

std::size_t RoomServer::playersInRooms() const {
    std::size_t n = 0;
    for (const auto& [name, room] : rooms_) n += room->activeCount();
    return n;
}

// Stops new rooms and joins, but lets rooms with at least two active players play on. A second
// call does nothing.
void RoomServer::drain() {
    if (draining_) return;
    draining_ = true;
    log_.write("drain", {{"rooms", str(std::int64_t(rooms_.size()))},
                         {"clients", str(std::int64_t(clients_.size()))}});
    // Nobody can join a room from now on: whoever waits for an opponent, or
    // for a room, is better off on another server.
    std::vector<Client*> idle;
    for (auto& [peer, c] : clients_) {
        if (c->dropping) continue;
        auto room = rooms_.find(c->room);
        // An empty room name means the lobby, or a client that has not greeted yet; both go. A
        // lone active player goes too, even if inactive players still hold seats beside it.
        if (c->room.empty() || (room != rooms_.end() && room->second->activeCount() < 2))
            idle.push_back(c.get());
    }
    for (Client* c : idle) {
        // Leaves without becoming inactive, so no seat is held for a player who is being sent
        // away. As the last active player goes, the room closes.
        if (!c->room.empty()) leave(*c, false, "draining");
        send(*c, msg::notice("server draining"));
        c->dropping = true;
        transport_->disconnect(c->peer, false);
    }
}

// Says goodbye to each client, waits a short while for the disconnects to complete, then forgets
// what is left. Rooms are cleared whole, without leave, so no new master is picked and no room
// state goes out.
void RoomServer::shutdown() {
    if (!started_) return;
    started_ = false;
    for (auto& [peer, c] : clients_) {
        send(*c, msg::notice("server shutting down"));
        transport_->disconnect(peer, false);
    }
    transport_->flush();
    // Give the goodbyes a moment to leave.
    const std::uint64_t until = nowMs() + 200;
    while (!clients_.empty() && nowMs() < until) {
        // The loop handles disconnects itself instead of calling poll, so messages that still
        // arrive are discarded and no tick runs.
        events_.clear();
        transport_->poll(10, events_);
        for (auto& e : events_)
            if (e.kind == TransportEventKind::Disconnected) clients_.erase(e.peer);
    }
    log_.write("shutdown", {{"clients", str(std::int64_t(clients_.size()))},
                            {"rooms", str(std::int64_t(rooms_.size()))}});
    clients_.clear();
    rooms_.clear();
}

// One round of the loop: wait for events, apply them in the order they came, tick if due, then
// flush what the handlers queued.
void RoomServer::poll(std::uint32_t timeoutMs) {
    events_.clear();
    transport_->poll(timeoutMs, events_);
    for (auto& e : events_) {
        switch (e.kind) {
            case TransportEventKind::Connected:
                onConnect(e.peer);
                break;
            case TransportEventKind::Disconnected:
                onDisconnect(e.peer);
                break;
            case TransportEventKind::Received:
                onMessage(e.peer, e.channel, e.data);
                break;
        }
    }
    const std::uint64_t t = now();
    // Ticks come at least 100 ms apart however often poll is called, so a timeout can be noticed
    // that much late.
    if (t - lastTickMs_ >= 100) {
        lastTickMs_ = t;
        tick();
    }
    transport_->flush();
}

void RoomServer::onConnect(std::uint32_t peer) {
    auto c = std::make_unique<Client>();
    c->peer = peer;
    c->id = ++nextClientId_;
    c->address = transport_->peerAddress(peer);
    c->connectedMs = c->refillMs = now();
    // Silence is the server's own check (tick); ENet's is a backstop behind it.
    transport_->setSilenceTimeout(peer, 2 * config_.silenceTimeoutMs);
    // Several pings fit into one silence timeout, so a quiet but living client is still heard. The
    // lower bound of 1 keeps a very small timeout from dividing down to an interval of 0.
    transport_->setPingInterval(
        peer, std::max<std::uint32_t>(config_.silenceTimeoutMs / net::kPingsPerSilenceTimeout, 1));
    log_.write("connect", {{"client", str(c->id)}, {"addr", c->address}});
    clients_[peer] = std::move(c);
}

// The client leaves its room as inactive, so a lost connection keeps the seat for the room's
// time-to-live. A peer that is not in clients_ is ignored, such as one that dropSilent has already
// removed.
void RoomServer::onDisconnect(std::uint32_t peer) {
    auto it = clients_.find(peer);
    if (it == clients_.end()) return;
    Client& c = *it->second;
    if (!c.room.empty()) leave(c, true, "disconnect");
    if (!c.dropping) log_.write("disconnect", {{"client", clientIdText(c)}, {"addr", c.address}});
    clients_.erase(it);
    // Tells tick that memory was freed and a trim is worth its cost.
    ++goneSinceTrim_;
}

// Token bucket: each message costs one token, and elapsed time earns them back up to kRateBurst.
// After 500 ms a client has regained half of kRatePerSecond. Fractions are kept, so frequent small
// refills lose nothing.
bool RoomServer::rateOk(Client& c) {
    const std::uint64_t t = now();
    c.tokens = std::min(kRateBurst, c.tokens + double(t - c.refillMs) * kRatePerSecond / 1000.0);
    c.refillMs = t;
    if (c.tokens < 1.0) return false;
    c.tokens -= 1.0;
    return true;
}

// The cheap checks come first: size and rate are tested before anything is decoded. Being over the
// rate drops the client at once, without strikes.
void RoomServer::onMessage(std::uint32_t peer, std::uint8_t channel, const Bytes& data) {
    auto it = clients_.find(peer);
    if (it == clients_.end()) return;
    Client& c = *it->second;
    if (c.dropping) return;
    ++stats_.messagesIn;
    stats_.bytesIn += data.size();
    if (data.empty() || data.size() > kMaxMessageBytes) return drop(c, "oversized message");
    if (!rateOk(c)) return drop(c, "message rate");
    ByteReader r(data);
    const auto type = ClientMsg(r.u8());
    if (!c.greeted && type != ClientMsg::Hello) return drop(c, "no handshake");
    if (!handle(c, type, r, channel, data)) drop(c, "malformed message");
}

// False when the message is malformed; the caller drops the sender.
bool RoomServer::handle(Client& c, ClientMsg type, ByteReader& r, std::uint8_t channel, const Bytes& data) {
    switch (type) {
        case ClientMsg::Hello:
            // A second greeting counts as malformed, so name, version and client id are settled
            // once per connection.
            if (c.greeted) return false;
            hello(c, r);
            return true;
        case ClientMsg::JoinRandom:
            if (!r.atEnd()) return false;
            joinRandom(c);
            return true;
        case ClientMsg::CreateRoom:
            createRoom(c, r);
            // createRoom reports a malformed request by failing the reader. A well-formed request
            // that is turned down, such as a taken name, leaves the reader ok and keeps the client
            // connected.
            return r.ok();
        case ClientMsg::JoinOrCreateRoom:
            joinOrCreateRoom(c, r);
            return r.ok();
        case ClientMsg::LeaveRoom: {
            const std::uint8_t inactive = r.u8();
            if (!r.ok() || !r.atEnd() || inactive > 1) return false;
            // A request to leave while in no room gets no answer and is no offence.
            if (!c.room.empty()) {
                leave(c, inactive == 1, "leave");
                send(c, msg::leftRoom());
                send(c, msg::joinedLobby());
            }
            return true;
        }
        case ClientMsg::SetPlayerName: {
            std::string name = r.str(kMaxNameBytes);
            if (!r.ok() || !r.atEnd() || !isValidName(name, true)) return false;
            c.name = name;
            auto room = rooms_.find(c.room);
            if (room != rooms_.end()) {
                // The room's player list has its own copy of the name, so both must change before
                // the new state goes out.
                if (Player* p = findPlayer(*room->second, c.actor)) p->name = name;
                sendRoomState(*room->second);
            }
            return true;
        }
        case ClientMsg::SetRoomFlags: {
            const std::uint8_t f = r.u8();
            // A value above both flags together carries an unknown bit and is malformed.
            if (!r.ok() || !r.atEnd() || f > (kRoomOpen | kRoomVisible)) return false;
            auto room = rooms_.find(c.room);
            // Only the room master opens, closes, shows or hides its room.
            if (room == rooms_.end() || room->second->master != c.actor) {
                refuse(Refusal::NotMaster,
                       {{"client", clientIdText(c)}, {"request", "room flags"}, {"room", c.room}});
                // The message was well formed, so true is returned even if this strike dropped the
                // client; false would report it as malformed as well.
                strike(c);
                return true;
            }
            room->second->options.open = f & kRoomOpen;
            room->second->options.visible = f & kRoomVisible;
            // The master hears this too, as confirmation of its own request.
            sendToRoom(*room->second,
                       msg::roomFlags(room->second->options.open, room->second->options.visible));
            return true;
        }
        case ClientMsg::SetRoomScene: {
            std::string scene = r.str(kMaxNameBytes);
            if (!r.ok() || !r.atEnd() || !isValidName(scene)) return false;
            auto room = rooms_.find(c.room);
            if (room == rooms_.end() || room->second->master != c.actor) {
                refuse(Refusal::NotMaster,
                       {{"client", clientIdText(c)}, {"request", "room scene"}, {"room", c.room}});
                strike(c);
                return true;
            }
            room->second->scene = scene;
            // The master is left out because it named the scene itself. Later players get it from
            // room.scene when they join.
            sendToRoom(*room->second, msg::roomScene(scene), c.actor);
            return true;
        }
        case ClientMsg::RequestOwnership: {
            const std::int32_t view = r.i32();
            if (!r.ok() || !r.atEnd() || view < 1 || view > kMaxViewId) return false;
            requestOwnership(c, view);
            return true;
        }
        case ClientMsg::Rpc: {
            const std::int32_t view = r.i32();
            const std::uint8_t target = r.u8();
            std::string method = r.str(kMaxNameBytes);
            std::vector<TypedValue> args;
            // Values must decode and fill the message exactly; trailing bytes make it malformed.
            if (!readValues(r, kMaxCallArgs, args) || !r.atEnd()) return false;
            if (view < 1 || view > kMaxViewId || target >= kRpcTargetCount || !isValidName(method))
                return false;
            relayCall(c, view, RpcTarget(target), method, args);
            return true;
        }
        case ClientMsg::Stream: {
            const std::int32_t view = r.i32();
            // Remembers where the values begin, so relayStream can forward the original bytes
            // without encoding them again. They are still decoded below, so that only well-formed
            // values are passed on.
            const std::size_t valuesAt = r.position();
            std::vector<TypedValue> values;
            if (!readValues(r, kMaxStreamValues, values) || !r.atEnd()) return false;
            if (view < 1 || view > kMaxViewId || channel != kStreamChannel) return false;
            relayStream(c, view, data, valuesAt);
            return true;
        }
    }
    // Reached by a type byte that matches no case.
    return false;
}

// Magic and protocol version are read and judged before the other fields, since a client of
// another version may lay out the rest differently. It then gets a readable refusal instead of a
// malformed handshake.
void RoomServer::hello(Client& c, ByteReader& r) {
    const std::uint32_t magic = r.u32();
    const std::uint16_t protocol = r.u16();
    if (!r.ok() || magic != kProtocolMagic) return drop(c, "not a room protocol client");
    if (protocol != kProtocolVersion) {
        const char* advice =
            protocol < kProtocolVersion ? ": update the game" : ": this server is older than the game";
        send(c, msg::refused("protocol version " + std::to_string(protocol) +
                             " is not supported; this server speaks " + std::to_string(kProtocolVersion) +
                             advice));
        refuse(Refusal::Protocol,
               {{"client", clientIdText(c)}, {"reason", "protocol"}, {"protocol", str(protocol)}});
        c.dropping = true;
        transport_->disconnect(c.peer, false);
        return;
    }
    std::string version = r.str(kMaxNameBytes);
    std::string name = r.str(kMaxNameBytes);
    if (!r.ok() || !r.atEnd() || !isValidName(version) || !isValidName(name, true))
        return drop(c, "malformed handshake");
    // Sends the reason before disconnecting. The disconnect is not a reset, unlike the one in
    // dropSilent.
    auto turnAway = [&](Refusal kind, const std::string& reason, const char* code) {
        send(c, msg::refused(reason));
        refuse(kind, {{"client", clientIdText(c)}, {"reason", code}, {"game_version", version}});
        c.dropping = true;
        transport_->disconnect(c.peer, false);
    };
    if (version != config_.gameVersion)
        return turnAway(Refusal::Protocol,
                        "game version " + version + " does not match the server's " + config_.gameVersion,
                        "game_version");
    if (draining_) return turnAway(Refusal::Draining, "server draining", "draining");
    std::size_t greeted = 0;
    // The sender is not greeted yet and so does not count itself. With maxClients at 100, the
    // 100th greeting finds 99 and passes, and the next finds 100 and is refused. Clients being
    // dropped count until they are gone.
    for (auto& [p, other] : clients_) greeted += other->greeted ? 1 : 0;
    if (greeted >= config_.maxClients) return turnAway(Refusal::ServerFull, "server full", "max_clients");
    c.greeted = true;
    c.lobbySinceMs = now();
    c.name = name;
    log_.write("hello", {{"client", clientIdText(c)}, {"addr", c.address}, {"game_version", version}});
    send(c, msg::welcome(c.id, advertised_));
    send(c, msg::joinedLobby());
}

// Picks evenly among the rooms that are open, visible and not full, or returns nullptr. Inactive
// players count as seats: a room for two with one active and one inactive player is full.
RoomServer::Room* RoomServer::randomOpenRoom() {
    std::vector<Room*> open;
    for (auto& [n, room] : rooms_)
        if (room->options.open && room->options.visible && room->players.size() < room->options.maxPlayers)
            open.push_back(room.get());
    if (open.empty()) return nullptr;
    return open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(rng_)];
}

void RoomServer::joinRandom(Client& c) {
    if (!c.room.empty()) return send(c, msg::joinRandomFailed("already in a room"));
    if (draining_) {
        refuse(Refusal::Draining, {{"client", clientIdText(c)}, {"request", "join random"}});
        return send(c, msg::joinRandomFailed("server draining"));
    }
    // Finding no room is an ordinary answer here and is not logged as a refusal. joinOrCreateRoom
    // opens a new room in the same case.
    Room* room = randomOpenRoom();
    if (!room) return send(c, msg::joinRandomFailed("no open room"));
    join(c, *room);
}

namespace {
// The options of a create or join-or-create request; false when they do not decode.
bool readRoomOptions(ByteReader& r, RoomOptions& o) {
    o.maxPlayers = r.u8();
    o.playerTtlMs = r.u32();
    const std::uint8_t f = r.u8();
    // The options must be the last fields of the message. Only their form is checked here;
    // openRoom checks the ranges and answers with a reason instead of dropping the client.
    if (!r.ok() || !r.atEnd() || f > (kRoomOpen | kRoomVisible)) return false;
    o.open = f & kRoomOpen;
    o.visible = f & kRoomVisible;
    return true;
}
}  // namespace

void RoomServer::createRoom(Client& c, ByteReader& r) {
    std::string name = r.str(kMaxNameBytes);
    RoomOptions o;
    if (!readRoomOptions(r, o) || !isValidName(name)) return r.fail();
    openRoom(c, name, o);
}

void RoomServer::joinOrCreateRoom(Client& c, ByteReader& r) {
    std::string prefix = r.str(kMaxRoomPrefixBytes);
    RoomOptions o;
    if (!readRoomOptions(r, o) || !isValidName(prefix)) return r.fail();
    // Checked before looking for a room, since the path into an existing room does not pass
    // through openRoom.
    if (!c.room.empty()) return refuseCreate(c, "already in a room", prefix);
    if (draining_) return refuseCreate(c, "server draining", prefix);
    // The sender's options matter only for a new room; an existing one keeps its own size and
    // time-to-live.
    if (Room* room = randomOpenRoom()) return join(c, *room);
    // Names from a space of 2^63: a clash is retried, and practically never happens.
    std::uniform_int_distribution<std::uint64_t> number(1, (std::uint64_t(1) << 63) - 1);
    std::string name;
    // Appends at most 19 digits to the prefix, as the largest number is 9223372036854775807.
    do name = prefix + std::to_string(number(rng_));
    while (rooms_.count(name));
    openRoom(c, name, o);
}

// The text is both the answer to the client and the key to the refusal kind: only the exact words
// "server draining" count as Draining, so callers must not reword them.
void RoomServer::refuseCreate(Client& c, const std::string& why, const std::string& room) {
    send(c, msg::createRoomFailed(why));
    refuse(why == "server draining" ? Refusal::Draining : Refusal::RoomRequest,
           {{"client", clientIdText(c)}, {"reason", why}, {"room", room}});
}

// Nothing is stored until all checks have passed, so a refused request leaves no empty room
// behind. The creator then joins like any other player and, being first, becomes master.
void RoomServer::openRoom(Client& c, const std::string& name, const RoomOptions& o) {
    if (!c.room.empty()) return refuseCreate(c, "already in a room", name);
    if (draining_) return refuseCreate(c, "server draining", name);
    // Rooms of this game hold what the game plays, never more.
    if (o.maxPlayers < 1 || o.maxPlayers > config_.rules.maxPlayers)
        return refuseCreate(c, "room size out of range", name);
    if (o.playerTtlMs > kMaxPlayerTtlMs) return refuseCreate(c, "player time-to-live out of range", name);
    if (rooms_.count(name)) return refuseCreate(c, "room name taken", name);
    if (rooms_.size() >= config_.maxRooms) return refuseCreate(c, "room limit reached", name);
    auto room = std::make_unique<Room>();
    room->name = name;
    room->options = o;
    // Taken before the pointer moves into the map. The Room itself stays where it is on the heap,
    // so the reference remains valid.
    Room& ref = *room;
    rooms_[name] = std::move(room);
    log_.write("room_created",
               {{"room", name}, {"client", clientIdText(c)}, {"max_players", str(o.maxPlayers)}});
    join(c, ref);
}

// The caller must have checked that the client is in no room and that a seat is free. The newcomer
// hears of the room first, then who owns which view, then the kept calls in their original order,
// so the calls meet a room that is already set up.
void RoomServer::join(Client& c, Room& room) {
    Player p;
    p.actor = room.nextActor++;
    p.peer = c.peer;
    p.name = c.name;
    room.players.push_back(p);
    c.room = room.name;
    c.actor = p.actor;
    if (room.master == 0) room.master = p.actor;
    send(c, msg::joinedRoom({room.name, advertised_}, room.options, p.actor, room.scene));
    for (auto& [view, owner] : room.owners) send(c, msg::ownership(view, owner));
    for (auto& call : room.buffered)
        if (call.target == RpcTarget::AllBuffered || call.sender != c.actor) send(c, call.message);
    log_.write("join", {{"client", clientIdText(c)},
                        {"room", room.name},
                        {"actor", str(p.actor)},
                        {"players", str(std::int64_t(room.activeCount()))}});
    sendRoomState(room);
}

// Takes the client out of its room, whatever the cause. The client's side is cleared first, so it
// is back in the lobby even if the room or player is not found. The room may be destroyed before
// this returns, so callers must not keep a reference to it.
void RoomServer::leave(Client& c, bool becomeInactive, const char* why) {
    auto it = rooms_.find(c.room);
    // Copied because c.room is cleared next, while the log and closeIfEmpty still need the name.
    const std::string roomName = c.room;
    c.room.clear();
    const std::int32_t actor = c.actor;
    c.actor = 0;
    c.lobbySinceMs = now();
    if (it == rooms_.end()) return;
    Room& room = *it->second;
    auto p = std::find_if(room.players.begin(), room.players.end(),
                          [&](const Player& pl) { return pl.actor == actor; });
    if (p == room.players.end()) return;
    // With a time-to-live the player stays in the list, inactive, until it
    // runs out; with none the player is gone at once.
    if (becomeInactive && room.options.playerTtlMs > 0) {
        p->inactive = true;
        // Peer 0 and the inactive flag go together: the connection may soon be gone, and nothing
        // more is to be sent to it.
        p->peer = 0;
        p->inactiveSinceMs = now();
    } else {
        room.players.erase(p);
    }
    // A leaving player's buffered calls leave with it.
    for (auto b = room.buffered.begin(); b != room.buffered.end();) {
        if (b->sender == actor) {
            room.bufferedBytes -= b->message.size();
            b = room.buffered.erase(b);
        } else {
            ++b;
        }
    }
    log_.write("leave", {{"client", clientIdText(c)},
                         {"room", roomName},
                         {"actor", str(actor)},
                         {"why", why},
                         {"players", str(std::int64_t(room.activeCount()))}});
    // Runs after the player was removed or made inactive, so the leaver cannot be picked again.
    if (room.master == actor) pickMaster(room);
    // Inactive players do not keep a room open. If one of two players is inactive and the other
    // leaves, the room closes at once, whatever time-to-live remains.
    if (room.activeCount() == 0) return closeIfEmpty(roomName);
    sendRoomState(room);
}

// The active player with the lowest number, thus the one who joined first, becomes master. With
// actors 2, 4 and 5 where 2 is inactive, 4 is chosen. With nobody active the master stays 0.
void RoomServer::pickMaster(Room& room) {
    room.master = 0;
    for (const auto& p : room.players)
        if (!p.inactive && (room.master == 0 || p.actor < room.master)) room.master = p.actor;
    if (room.master != 0) log_.write("master", {{"room", room.name}, {"actor", str(room.master)}});
}

// Checks again for active players, so it may be called on suspicion. Erasing the entry destroys
// the Room and its inactive players.
void RoomServer::closeIfEmpty(const std::string& name) {
    auto it = rooms_.find(name);
    if (it == rooms_.end() || it->second->activeCount() > 0) return;
    log_.write("room_closed", {{"room", name}});
    rooms_.erase(it);
}

void RoomServer::requestOwnership(Client& c, std::int32_t viewId) {
    auto it = rooms_.find(c.room);
    if (it == rooms_.end()) return;
    Room& room = *it->second;
    auto owner = room.owners.find(viewId);
    if (owner != room.owners.end()) {
        // Asking again for a view one already owns is confirmed to the asker alone, as nothing
        // changed for the others.
        if (owner->second == c.actor) return send(c, msg::ownership(viewId, c.actor));
        // A view owned by a player who is still here stays theirs.
        Player* holder = findPlayer(room, owner->second);
        // A holder who has left or is inactive loses the view to the asker. If actor 1 owned it
        // and has disconnected, actor 2 gets it.
        if (holder && !holder->inactive) {
            refuse(Refusal::ViewOwned, {{"client", clientIdText(c)},
                                        {"reason", "view owned"},
                                        {"room", room.name},
                                        {"view", str(viewId)},
                                        {"owner", str(owner->second)}});
            return send(c, msg::ownershipRefused(viewId, owner->second));
        }
    } else if (room.owners.size() >= kMaxViewsPerRoom) {
        // The limit applies only to views without an entry, so taking over a known view still
        // works in a full table. Owner 0 in the answer says that no player holds it.
        return send(c, msg::ownershipRefused(viewId, 0));
    }
    room.owners[viewId] = c.actor;
    // The asker is included: this broadcast is also its grant.
    sendToRoom(room, msg::ownership(viewId, c.actor));
}

// Checks run from the room to the view to the method and its arguments, and the first failure is
// logged and earns a strike. A call that passes goes to the players present and, for a buffered
// target, is kept for those who join later.
void RoomServer::relayCall(Client& c, std::int32_t viewId, RpcTarget target, const std::string& method,
                           const std::vector<TypedValue>& args) {
    auto it = rooms_.find(c.room);
    auto refused = [&](Refusal kind, const char* why) {
        refuse(kind, {{"client", clientIdText(c)},
                      {"reason", why},
                      {"room", c.room},
                      {"view", str(viewId)},
                      {"method", method}});
        strike(c);
    };
    // A call goes from a player of a room to a view that a player of that
    // room holds, by a name the game's views list, with the game's argument
    // types; anything else reaches nobody.
    if (it == rooms_.end()) return refused(Refusal::CallOutsideRoom, "call outside a room");
    Room& room = *it->second;
    if (!config_.rules.views.count(viewId) && !room.owners.count(viewId))
        return refused(Refusal::UnknownView, "call to a view not in the room");
    if (const char* why = config_.rules.refusal(method, args))
        return refused(
            std::string(why) == "call not allowed" ? Refusal::CallNotAllowed : Refusal::BadArguments, why);
    // The sender's number comes from the server's own record, so a client cannot call in another
    // player's name.
    Bytes out = msg::rpcFrom(c.actor, viewId, method, args);
    const bool toSender = target == RpcTarget::All || target == RpcTarget::AllBuffered;
    sendToRoom(room, out, toSender ? 0 : c.actor);
    if (!isBuffered(target)) return;
    // The call has already reached the players present; only keeping it for later ones fails. The
    // sender is told but gets no strike.
    if (room.buffered.size() >= kMaxBufferedCalls || room.bufferedBytes + out.size() > kMaxBufferedBytes) {
        refuse(Refusal::RoomRequest, {{"client", clientIdText(c)},
                                      {"reason", "call buffer full"},
                                      {"room", room.name},
                                      {"method", method}});
        return send(c, msg::notice("call buffer full: " + method + " was not kept for later players"));
    }
    // The size is added before out is moved away on the next line.
    room.bufferedBytes += out.size();
    room.buffered.push_back({c.actor, target, std::move(out)});
}

void RoomServer::relayStream(Client& c, std::int32_t viewId, const Bytes& data, std::size_t valuesAt) {
    auto it = rooms_.find(c.room);
    // Streams sent just before leaving a room still arrive after it: an
    // honest client's, and harmless, so neither counted nor logged.
    if (it == rooms_.end()) return;
    Room& room = *it->second;
    auto owner = room.owners.find(viewId);
    // Only a view's owner speaks for it.
    if (owner == room.owners.end() || owner->second != c.actor) {
        // Counted and logged, but with no strike: the stream is discarded and the sender stays
        // connected.
        ++stats_.forgedStreams;
        ++c.forged;
        return refuse(Refusal::StreamFromNonOwner, {{"client", clientIdText(c)},
                                                    {"reason", "stream from non-owner"},
                                                    {"room", room.name},
                                                    {"view", str(viewId)}});
    }
    // Skips the sender's message header and puts the server's own in front of the untouched value
    // bytes. The sender is left out, and the message goes over the stream channel.
    sendToRoom(room, msg::streamFrom(c.actor, viewId, data.data() + valuesAt, data.size() - valuesAt),
               c.actor, true);
}

void RoomServer::tick() {
    const std::uint64_t now = this->now();
    // Clients are collected first and dropped after the loop, because dropSilent erases from
    // clients_ and would invalidate the iteration.
    std::vector<Client*> late, idle, silent;
    for (auto& [peer, c] : clients_) {
        if (c->dropping) continue;
        if (!c->greeted && now - c->connectedMs > kHandshakeTimeoutMs) late.push_back(c.get());
        if (c->greeted && c->room.empty() && now - c->lobbySinceMs >= config_.lobbyIdleMs)
            idle.push_back(c.get());
        if (transport_->msSinceHeard(peer) >= config_.silenceTimeoutMs) silent.push_back(c.get());
    }
    for (Client* c : late) drop(*c, "handshake timeout");
    for (Client* c : idle) drop(*c, "lobby idle");
    // Must come last: dropSilent destroys the Client, and the same client may also be in one of
    // the two lists above.
    for (Client* c : silent) dropSilent(*c);
    refusals_.flush(now);
    if (now - lastTrimMs_ >= 1000) {
        lastTrimMs_ = now;
        addresses_.prune(now);
        // The allocator keeps what departed peers freed unless asked to give it back.
        if (goneSinceTrim_ > 0) malloc_trim(0);
        goneSinceTrim_ = 0;
    }

    // Names are collected because closing a room erases it from the map being walked.
    std::vector<std::string> empty;
    for (auto& [name, room] : rooms_) {
        bool changed = false;
        for (auto p = room->players.begin(); p != room->players.end();) {
            if (p->inactive && now - p->inactiveSinceMs >= room->options.playerTtlMs) {
                p = room->players.erase(p);
                changed = true;
            } else {
                ++p;
            }
        }
        if (room->activeCount() == 0) {
            empty.push_back(name);
            continue;
        }
        // Round-trip times change all the time: players hear them once a second.
        if (changed || now - room->lastStateMs >= 1000) sendRoomState(*room);
    }
    for (auto& n : empty) closeIfEmpty(n);
}

// Ends a connection with a reason. The seat is given up at once, with no inactive time. The Client
// object survives this call, so callers up the stack may still hold their reference.
void RoomServer::drop(Client& c, const char* reason) {
    if (c.dropping) return;
    ++stats_.dropped;
    ++stats_.dropsByReason[reason];
    log_.write("drop", {{"client", clientIdText(c)}, {"addr", c.address}, {"reason", reason}});
    if (!c.room.empty()) leave(c, false, "dropped");
    send(c, msg::notice(std::string("dropped: ") + reason));
    c.dropping = true;
    transport_->disconnect(c.peer, false);
}

void RoomServer::dropSilent(Client& c) {
    // Nobody is there to be told: the connection is reset at once and the
    // client leaves as it would had the connection gone.
    ++stats_.dropped;
    ++stats_.dropsByReason["silent"];
    log_.write("drop", {{"client", clientIdText(c)}, {"addr", c.address}, {"reason", "silent"}});
    // Copied because onDisconnect destroys c, which must not be touched after that call.
    const std::uint32_t peer = c.peer;
    transport_->disconnect(peer, true);
    onDisconnect(peer);
}

// Streams travel on their own channel without guaranteed delivery; everything else goes reliably
// on the reliable channel.
void RoomServer::send(const Client& c, const Bytes& data, bool stream) {
    ++stats_.messagesOut;
    stats_.bytesOut += data.size();
    transport_->send(c.peer, stream ? kStreamChannel : kReliableChannel, data, !stream);
}

// Reaches active players only. Passing 0 as except leaves nobody out, since actor numbers start at
// 1.
void RoomServer::sendToRoom(const Room& room, const Bytes& data, std::int32_t except, bool stream) {
    for (const auto& p : room.players)
        if (!p.inactive && p.actor != except)
            if (auto it = clients_.find(p.peer); it != clients_.end()) send(*it->second, data, stream);
}

// Sends the whole player list rather than a change, so a client can replace what it had. Inactive
// players are listed but do not receive it.
void RoomServer::sendRoomState(Room& room) {
    room.lastStateMs = now();
    std::vector<PlayerEntry> list;
    for (const auto& p : room.players) {
        PlayerEntry e;
        e.actorNumber = p.actor;
        e.name = p.name;
        e.inactive = p.inactive;
        // An inactive player has no connection to ask. The time is capped to fit 16 bits: 70000 ms
        // is sent as 65535 instead of wrapping to 4464.
        if (!p.inactive)
            e.roundTripMs = std::uint16_t(std::min<std::uint32_t>(transport_->roundTripMs(p.peer), 65535));
        list.push_back(e);
    }
    sendToRoom(room, msg::roomState(room.master, list));
}

// Finds inactive players too, so callers must check the flag where it matters. The pointer goes
// into the players vector and is good only until a player is added or removed.
RoomServer::Player* RoomServer::findPlayer(Room& room, std::int32_t actor) {
    for (auto& p : room.players)
        if (p.actor == actor) return &p;
    return nullptr;
}

std::string RoomServer::clientIdText(const Client& c) const { return std::to_string(c.id); }

}  // namespace rh::rooms
