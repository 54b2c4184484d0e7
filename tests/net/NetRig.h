#pragma once
// A room server on a free loopback port and room clients in the same
// process, all stepped by hand from one thread, plus a raw ENet peer that
// sends whatever bytes a test gives it.
#include <enet/enet.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "RoomServer.h"
#include "platform/core/EngineRunner.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetworkSystem.h"
#include "platform/net/NetworkView.h"

namespace rh::net::test {

// One copy of the game's network side: an engine with a room client and
// the network system, so network views in its scene talk through it.
struct Peer {
    EngineRunner engine;
    NetClient client;
    std::unique_ptr<NetworkSystem> system;
    explicit Peer(std::uint16_t port);
    ~Peer() { engine.removeSystem(system.get()); }
    // Builds objects as a scene file writes them.
    GameObject* add(const nlohmann::json& object);
};

struct ServerRig {
    std::vector<std::string> log;
    rooms::RoomServer server;
    std::vector<std::unique_ptr<Peer>> peers;
    std::vector<std::function<void()>> extraPumps;

    explicit ServerRig(rooms::ServerConfig config = {});
    // Lets every client say goodbye while the server still answers.
    ~ServerRig();
    std::uint16_t port() const { return server.port(); }
    Peer& peer();
    // Steps the server and every peer until done() or the time runs out.
    bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 3000);
    void pumpFor(int ms);
    // A peer in the lobby, greeted.
    Peer& lobbyPeer(const std::string& name = "Player Name", const std::string& version = "1.0");
    bool logHas(const std::string& event, const std::string& field = "") const;
};

// The game's own room rules, from assets/settings/rooms.json.
rooms::RoomRules gameRules();

// A bare ENet connection to the server that sends raw bytes, from 127.0.0.1
// or from another loopback address (bindIp), as a remote host would.
class RawPeer {
public:
    explicit RawPeer(std::uint16_t port, const char* bindIp = nullptr);
    ~RawPeer();
    bool connected() const { return connected_; }
    // The messages received so far of one type.
    int count(ServerMsg type) const;
    bool disconnected() const { return disconnected_; }
    void send(const Bytes& data, std::uint8_t channel = 0, bool reliable = true);
    // Gone at once, as a crashed client that still says so.
    void disconnectNow();
    void service();
    std::vector<Bytes> received;

private:
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    bool connected_ = false;
    bool disconnected_ = false;
};

// A component that carries a few typed values through its view's stream.
class StreamProbe : public Component, public StreamObserver {
    RH_COMPONENT(StreamProbe)
public:
    static void describe(TypeBuilder<StreamProbe>& t);
    float f = 0.0f;
    bool b = false;
    int i = 0;
    glm::vec3 v{0.0f};
    int reads = 0;
    int lastPosition = 0;
    // When set, the writer sends a bool where the reader expects the int.
    bool writeWrongType = false;
    void onSerializeView(NetStream& s) override;
    void Hit(float amount) {
        f -= amount;
        ++calls;
    }
    void Secret() { ++calls; }
    int calls = 0;
};

// A fighter as far as the network sees it: health, lowered by damage calls
// on the device that owns its view only, and carried to the others by the
// view's stream (the game's owner-authoritative rule).
class FighterProbe : public Component, public StreamObserver {
    RH_COMPONENT(FighterProbe)
public:
    static void describe(TypeBuilder<FighterProbe>& t);
    float Health = 100.0f;
    int named = 0;
    int damageCalls = 0;
    std::vector<float> damages;  // every damage call that arrived
    void onSerializeView(NetStream& s) override;
    void TakeDamage(float damage);
    void TakeStamina(float) {}
    void SetName(int player) { named = player; }
};

// A UDP relay, stepped by hand, between one client and the server: it drops
// every datagram from the client that holds the marker bytes, so that what
// the client sends reliably after the marker waits at the server behind a
// sequence number that never arrives.
class HoleRelay {
public:
    HoleRelay(std::uint16_t serverPort, const char* bindIp, std::string marker);
    ~HoleRelay();
    std::uint16_t port() const { return port_; }
    void service();
    int holes = 0;

private:
    int clientSide_ = -1, serverSide_ = -1;
    std::uint16_t port_ = 0, serverPort_;
    std::string marker_;
    bool haveClient_ = false;
    std::uint32_t clientIp_ = 0;
    std::uint16_t clientPort_ = 0;
};

}  // namespace rh::net::test
