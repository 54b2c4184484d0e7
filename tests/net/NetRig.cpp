/*
 * Runs a room server, its clients and raw connections in one thread by stepping them in turn, so a
 * test decides when anything moves. Each round of ServerRig::pumpUntil polls the server, runs one
 * frame of every peer's engine, calls the extra pumps and then asks the test's condition. A
 * RawPeer or HoleRelay moves on only when its service() is called, for which a test can add it to
 * extraPumps. The probe components supply values and calls for the network views in a peer's
 * scene.
 */
#include "NetRig.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "platform/core/TypeBuilder.h"

namespace rh::net::test {

RH_DEFINE_COMPONENT(StreamProbe)
RH_DEFINE_COMPONENT(FighterProbe)

rooms::RoomRules gameRules() {
    rooms::RoomRules rules;
    std::string err;
    if (!rooms::RoomRules::load(rooms::roomRulesPath(RH_ASSET_DIR), rules, err))
        throw std::runtime_error(err);
    return rules;
}

void FighterProbe::describe(TypeBuilder<FighterProbe>& t) {
    t.field("Health", &FighterProbe::Health);
    t.method("TakeDamage", &FighterProbe::TakeDamage)
        .method("TakeStamina", &FighterProbe::TakeStamina)
        .method("SetName", &FighterProbe::SetName);
}

// Every arriving call is recorded, but only the owner's copy loses health. A hit of 30 leaves the
// owner at 70, while the other copies stay at 100 until the view's stream brings them the new
// value.
void FighterProbe::TakeDamage(float damage) {
    ++damageCalls;
    damages.push_back(damage);
    auto* view = getComponent<NetworkView>();
    if (view && view->isMine()) Health -= damage;
}

void FighterProbe::onSerializeView(NetStream& s) {
    if (s.isWriting())
        s.write(Health);
    else
        s.read(Health);
}

void StreamProbe::describe(TypeBuilder<StreamProbe>& t) {
    t.field("f", &StreamProbe::f).field("writeWrongType", &StreamProbe::writeWrongType);
    t.method("Hit", &StreamProbe::Hit).method("Secret", &StreamProbe::Secret);
}

void StreamProbe::onSerializeView(NetStream& s) {
    if (s.isWriting()) {
        s.write(f);
        s.write(b);
        if (writeWrongType)
            s.write(true);
        else
            s.write(std::int32_t(i));
        s.write(v);
        return;
    }
    ++reads;
    // The reads must keep the order of the writes. When a bool stands where the int is expected,
    // read(i) fails and the chain stops, so i and v keep their old values.
    s.read(f) && s.read(b) && s.read(i) && s.read(v);
    // Later reads after a mismatch must leave their targets alone.
    s.read(v);
    lastPosition = int(s.position());
}

Peer::Peer(std::uint16_t port) {
    registerNetComponents(engine.registry());
    engine.registry().add<StreamProbe>();
    engine.registry().add<FighterProbe>();
    engine.setService<NetClient>(&client);
    ServerSettings s;
    s.port = port;
    s.startLocalServer = false;
    client.setServer(s);
    client.setSendRate(1000);
    client.setSerializationRate(1000);
    system = std::make_unique<NetworkSystem>(engine, client);
    // The engine gets a bare pointer, which is why ~Peer removes the system before the unique_ptr
    // frees it.
    engine.addSystem(system.get());
}

GameObject* Peer::add(const nlohmann::json& object) {
    auto roots = engine.instantiate(nlohmann::json::array({object}));
    return roots.empty() ? nullptr : roots[0];
}

ServerRig::ServerRig(rooms::ServerConfig config)
    : server(
          [&] {
              config.host = "127.0.0.1";
              // Port 0 lets the system pick a free port, which port() reports after the start.
              config.port = 0;
              // The probes' calls, as a game's rules would list them.
              if (config.rules.remoteCalls.empty()) {
                  // Filled in only when the test brought no calls of its own, so rules that
                  // already list some stay as given.
                  config.rules.remoteCalls = {{"Hit", {{ValueType::Float}}}, {"Secret", {}}};
                  config.rules.views = {1, 2};
              }
              return config;
          }(),
          rooms::ServerLog([this](const std::string& line) { log.push_back(line); })) {
    if (!server.start()) throw std::runtime_error(server.error());
}

ServerRig::~ServerRig() {
    // A test's listeners are its locals, gone before the rig: the goodbyes
    // pumped below must not reach them.
    for (auto& p : peers) {
        p->client.clearListeners();
        p->client.disconnect();
    }
    // Raw peers and relays used by these pumps may be locals of the test that are already
    // destroyed.
    extraPumps.clear();
    pumpUntil(
        [&] {
            for (auto& p : peers)
                if (p->client.connectionState() != ConnectionState::Disconnected) return false;
            return true;
        },
        1000);
}

Peer& ServerRig::peer() {
    peers.push_back(std::make_unique<Peer>(port()));
    return *peers.back();
}

// done() is asked only after a full round, and with a timeout of 0 it is not asked at all. The
// timeout is real time, while each round moves the engines on by 1/60 s, so engine time can run
// ahead of the clock.
bool ServerRig::pumpUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until) {
        server.poll(0);
        for (auto& p : peers) p->engine.runFrame(1.0f / 60.0f);
        for (auto& f : extraPumps) f();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return false;
}

void ServerRig::pumpFor(int ms) {
    pumpUntil([] { return false; }, ms);
}

Peer& ServerRig::lobbyPeer(const std::string& name, const std::string& version) {
    Peer& p = peer();
    p.client.setPlayerName(name);
    p.client.connectUsingSettings(version);
    pumpUntil([&] { return p.client.clientState() == ClientState::JoinedLobby; });
    return p;
}

bool ServerRig::logHas(const std::string& event, const std::string& field) const {
    // The space after the event stops room from matching room_created. The field may match part of
    // a value: room=SecuredRoom also finds room=SecuredRoom7.
    for (const auto& l : log)
        if (l.find("event=" + event + " ") != std::string::npos && l.find(field) != std::string::npos)
            return true;
    return false;
}

RawPeer::RawPeer(std::uint16_t port, const char* bindIp) {
    ENetAddress local;
    if (bindIp) {
        enet_address_set_host(&local, bindIp);
        local.port = 0;
    }
    host_ = enet_host_create(bindIp ? &local : nullptr, 1, 2, 0, 0);
    ENetAddress a;
    enet_address_set_host(&a, "127.0.0.1");
    a.port = port;
    // This only begins the connection; connected() turns true once service() sees the connect
    // event.
    peer_ = enet_host_connect(host_, &a, 2, 0);
}

RawPeer::~RawPeer() {
    // A reset tells the server nothing, so a peer destroyed while connected looks to it like one
    // that went silent.
    if (peer_ && !disconnected_) enet_peer_reset(peer_);
    enet_host_destroy(host_);
}

void RawPeer::send(const Bytes& data, std::uint8_t channel, bool reliable) {
    enet_peer_send(peer_, channel,
                   enet_packet_create(data.data(), data.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0));
    enet_host_flush(host_);
}

void RawPeer::disconnectNow() {
    if (!peer_ || disconnected_) return;
    enet_peer_disconnect_now(peer_, 0);
    // ENet raises no disconnect event for this call, so the flag is set by hand.
    disconnected_ = true;
}

int RawPeer::count(ServerMsg type) const {
    return int(std::count_if(received.begin(), received.end(),
                             [&](const Bytes& b) { return !b.empty() && b[0] == std::uint8_t(type); }));
}

void RawPeer::service() {
    ENetEvent ev;
    while (enet_host_service(host_, &ev, 0) > 0) {
        if (ev.type == ENET_EVENT_TYPE_CONNECT) connected_ = true;
        if (ev.type == ENET_EVENT_TYPE_DISCONNECT) disconnected_ = true;
        if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
            received.emplace_back(ev.packet->data, ev.packet->data + ev.packet->dataLength);
            enet_packet_destroy(ev.packet);
        }
    }
}

namespace {
// A port of 0 is replaced by the one the system chose. The socket is non-blocking, so that the
// relay's loops end when nothing is waiting.
int udpSocket(const char* ip, std::uint16_t& port) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    ::inet_pton(AF_INET, ip, &a.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) throw std::runtime_error("relay bind");
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    port = ntohs(a.sin_port);
    return fd;
}
}  // namespace

HoleRelay::HoleRelay(std::uint16_t serverPort, const char* bindIp, std::string marker)
    : serverPort_(serverPort), marker_(std::move(marker)) {
    clientSide_ = udpSocket("127.0.0.1", port_);
    std::uint16_t any = 0;
    // Bound to bindIp, so the server sees the client's traffic come from that address.
    serverSide_ = udpSocket(bindIp, any);
}

HoleRelay::~HoleRelay() {
    ::close(clientSide_);
    ::close(serverSide_);
}

void HoleRelay::service() {
    std::uint8_t buf[4096];
    for (;;) {
        sockaddr_in from{};
        socklen_t n = sizeof from;
        const ssize_t got =
            ::recvfrom(clientSide_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &n);
        if (got <= 0) break;
        haveClient_ = true;
        clientIp_ = from.sin_addr.s_addr;
        clientPort_ = from.sin_port;
        const std::string_view d(reinterpret_cast<const char*>(buf), std::size_t(got));
        if (d.find(marker_) != std::string_view::npos) {
            // The whole datagram is dropped, and so are ENet's repeats of a reliable message,
            // which hold the marker too; holes counts each of them.
            ++holes;
            continue;
        }
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(serverPort_);
        ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        ::sendto(serverSide_, buf, std::size_t(got), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    for (;;) {
        const ssize_t got = ::recv(serverSide_, buf, sizeof buf, 0);
        if (got <= 0 || !haveClient_) break;
        sockaddr_in to{};
        to.sin_family = AF_INET;
        // Already in network byte order, as recvfrom stored it, so it needs no htons.
        to.sin_port = clientPort_;
        to.sin_addr.s_addr = clientIp_;
        ::sendto(clientSide_, buf, std::size_t(got), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
}

}  // namespace rh::net::test
