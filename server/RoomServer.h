#pragma once
// The room server: a lobby, rooms of players with a room master, network
// views with owners, remote calls (buffered for players who join later) and
// replication streams, relayed between the players of a room. Every message
// from a client is checked before anything is done with it: its size, its
// type and shape, the sender's handshake and room membership, the view's
// owner; names, buffers, rooms and clients have limits, and each client a
// message rate. A client that breaks the protocol is dropped. Remote calls
// are relayed only as the game's room rules allow; connections are limited
// per address; a draining server takes no new rooms and exits when its
// matches are over.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "AddressGuard.h"
#include "Refusals.h"
#include "RoomRules.h"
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
    // Room size and the remote calls relayed: the game's data (RoomRules.h).
    RoomRules rules;
    AddressLimits addressLimits;
    // A greeted client that stays in the lobby this long without a room is dropped.
    std::uint32_t lobbyIdleMs = 30000;
    // Received data that one client may hold in waiting (see HostTransport).
    std::size_t peerMemoryBytes = 32 * 1024;
    // Refused remote calls and master requests a client may make; the next
    // one drops it. An honest client makes none, bar a rare race.
    std::uint32_t maxRefusedRequests = 10;
    // Milliseconds of a steady clock; tests may stop time. Empty: the real one.
    std::function<std::uint64_t()> clock;
};

struct ServerStats {
    std::uint64_t messagesIn = 0;
    std::uint64_t messagesOut = 0;
    std::uint64_t bytesIn = 0;
    std::uint64_t bytesOut = 0;
    std::uint64_t dropped = 0;        // clients dropped for breaking the protocol
    std::uint64_t forgedStreams = 0;  // stream messages from a non-owner
    std::array<std::uint64_t, kRefusalKinds> refusals{};
    std::map<std::string, std::uint64_t> dropsByReason;  // a handful of fixed reasons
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
    // From now on: no new clients or rooms; lobby clients and players who
    // wait alone are told and let go; rooms with a match go on.
    void drain();
    bool draining() const { return draining_; }
    // Draining and no room left: the process may exit.
    bool drained() const { return draining_ && rooms_.empty(); }

    std::size_t roomCount() const { return rooms_.size(); }
    std::size_t clientCount() const { return clients_.size(); }
    std::size_t playersInRooms() const;
    // Received data that the transport holds for clients, waiting for delivery.
    std::size_t heldBytes() const { return transport_->heldBytes(); }
    std::size_t maxRooms() const { return config_.maxRooms; }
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
    // A client not heard for the silence time-out.
    void dropSilent(Client& c);
    void refuse(Refusal kind, std::initializer_list<LogField> fields);
    // A refused request that counts against the client; false when it was dropped for it.
    bool strike(Client& c);
    bool admitConnection(const std::string& address, const std::function<std::size_t()>& openFrom);
    std::uint64_t now() const;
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
    RefusalLog refusals_{log_};
    AddressGuard addresses_;
    std::uint64_t goneSinceTrim_ = 0;
    std::uint64_t lastTrimMs_ = 0;
    bool started_ = false;
    bool draining_ = false;
};

}  // namespace rh::rooms
