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

// A bare ENet connection to the server that sends raw bytes.
class RawPeer {
public:
    explicit RawPeer(std::uint16_t port);
    ~RawPeer();
    bool connected() const { return connected_; }
    bool disconnected() const { return disconnected_; }
    void send(const Bytes& data, std::uint8_t channel = 0, bool reliable = true);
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

}  // namespace rh::net::test
