#include "NetRig.h"

#include <thread>

#include "platform/core/TypeBuilder.h"

namespace rh::net::test {

RH_DEFINE_COMPONENT(StreamProbe)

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
    s.read(f) && s.read(b) && s.read(i) && s.read(v);
    // Later reads after a mismatch must leave their targets alone.
    s.read(v);
    lastPosition = int(s.position());
}

Peer::Peer(std::uint16_t port) {
    registerNetComponents(engine.registry());
    engine.registry().add<StreamProbe>();
    engine.setService<NetClient>(&client);
    ServerSettings s;
    s.port = port;
    s.startLocalServer = false;
    client.setServer(s);
    client.setSendRate(1000);
    client.setSerializationRate(1000);
    system = std::make_unique<NetworkSystem>(engine, client);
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
              config.port = 0;
              // The probes' calls, as a game's rules would list them.
              if (config.rules.remoteCalls.empty()) {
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
    for (const auto& l : log)
        if (l.find("event=" + event + " ") != std::string::npos && l.find(field) != std::string::npos)
            return true;
    return false;
}

RawPeer::RawPeer(std::uint16_t port) {
    host_ = enet_host_create(nullptr, 1, 2, 0, 0);
    ENetAddress a;
    enet_address_set_host(&a, "127.0.0.1");
    a.port = port;
    peer_ = enet_host_connect(host_, &a, 2, 0);
}

RawPeer::~RawPeer() {
    if (peer_ && !disconnected_) enet_peer_reset(peer_);
    enet_host_destroy(host_);
}

void RawPeer::send(const Bytes& data, std::uint8_t channel, bool reliable) {
    enet_peer_send(peer_, channel,
                   enet_packet_create(data.data(), data.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0));
    enet_host_flush(host_);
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

}  // namespace rh::net::test
