#pragma once
// The room server: a lobby, rooms of players with a room master, network
// views with owners, remote calls (buffered for players who join later) and
// replication streams, relayed between the players of a room. Every message
// from a client is checked before anything is done with it: its size, its
// type and shape, the sender's handshake and room membership, the view's
// owner; names, buffers, rooms and clients have limits, and each client a
// message rate. A client that breaks the protocol is dropped.
#include <atomic>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "ServerLog.h"
#include "platform/net/Messages.h"
#include "platform/net/Transport.h"

namespace rh::rooms {

struct ServerConfig {
    std::string host = "0.0.0.0";
    std::uint16_t port = 0;  // 0: any free port
    std::size_t maxRooms = 1000;
    std::size_t maxClients = 2000;
    std::string gameVersion = "1.0";
    std::uint32_t silenceTimeoutMs = net::kDefaultSilenceTimeoutMs;
    // The address that room handles name; empty: host:port as bound.
    std::string advertiseAddress;
};

struct ServerStats {
    std::uint64_t messagesIn = 0;
    std::uint64_t messagesOut = 0;
    std::uint64_t bytesIn = 0;
    std::uint64_t bytesOut = 0;
    std::uint64_t dropped = 0;        // clients dropped for breaking the protocol
    std::uint64_t forgedStreams = 0;  // stream messages from a non-owner
};

class RoomServer {
public:
    explicit RoomServer(ServerConfig config, ServerLog log = {},
                        std::unique_ptr<net::HostTransport> transport = net::makeEnetHostTransport());
    ~RoomServer();

    // Binds the port. False with the reason in error().
    bool start();
    std::uint16_t port() const;
    const std::string& error() const { return error_; }

    // Handles what arrived, waiting up to timeoutMs for the first event.
    void poll(std::uint32_t timeoutMs);
    // Polls until stop is set, then shuts down.
    void run(const std::atomic<bool>& stop);
    // Tells every client, disconnects them and logs the shutdown.
    void shutdown();

    std::size_t roomCount() const { return rooms_.size(); }
    std::size_t clientCount() const { return clients_.size(); }
    const ServerStats& stats() const { return stats_; }

private:
    struct Client;
    struct Room;
    struct Player;

    void onConnect(std::uint32_t peer);
    void onDisconnect(std::uint32_t peer);
    void onMessage(std::uint32_t peer, std::uint8_t channel, const net::Bytes& data);
    bool handle(Client& c, net::ClientMsg type, net::ByteReader& r, std::uint8_t channel,
                const net::Bytes& data);
    void tick();

    void hello(Client& c, net::ByteReader& r);
    void joinRandom(Client& c);
    void createRoom(Client& c, net::ByteReader& r);
    void joinOrCreateRoom(Client& c, net::ByteReader& r);
    void openRoom(Client& c, const std::string& name, const net::RoomOptions& options);
    void refuseCreate(Client& c, const std::string& why, const std::string& room);
    Room* randomOpenRoom();
    void leave(Client& c, bool becomeInactive, const char* why);
    void join(Client& c, Room& room);
    void requestOwnership(Client& c, std::int32_t viewId);
    void relayCall(Client& c, std::int32_t viewId, net::RpcTarget target, const std::string& method,
                   const std::vector<net::TypedValue>& args);
    void relayStream(Client& c, std::int32_t viewId, const net::Bytes& data, std::size_t valuesAt);

    void drop(Client& c, const char* reason);
    void send(const Client& c, const net::Bytes& data, bool stream = false);
    void sendToRoom(const Room& room, const net::Bytes& data, std::int32_t except = 0, bool stream = false);
    void sendRoomState(Room& room);
    void pickMaster(Room& room);
    void closeIfEmpty(const std::string& name);
    Player* findPlayer(Room& room, std::int32_t actor);
    bool rateOk(Client& c);
    std::string clientIdText(const Client& c) const;

    ServerConfig config_;
    ServerLog log_;
    std::unique_ptr<net::HostTransport> transport_;
    std::string error_;
    std::string advertised_;
    std::unordered_map<std::uint32_t, std::unique_ptr<Client>> clients_;
    std::unordered_map<std::string, std::unique_ptr<Room>> rooms_;
    std::vector<net::TransportEvent> events_;
    std::mt19937_64 rng_{std::random_device{}()};
    std::int32_t nextClientId_ = 0;
    std::uint64_t lastTickMs_ = 0;
    ServerStats stats_;
    bool started_ = false;
};

}  // namespace rh::rooms
