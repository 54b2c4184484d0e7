#pragma once
// The game's side of the room service: connect with a version string, the
// lobby, random join and room creation, the player list with player numbers
// and the room master, network views with owners, remote calls and
// replication streams at the send and serialisation rates. Nothing happens
// behind the game's back: service() is called once per frame on the main
// thread, and it is there that messages are read and listeners called.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/Messages.h"
#include "platform/net/Transport.h"

namespace rh {
class Engine;
}

namespace rh::net {

class NetworkView;

enum class ConnectionState { Disconnected, Connecting, Connected, Disconnecting };

// The detailed state, shown to players by name.
enum class ClientState {
    PeerCreated,
    ConnectingToServer,
    StartingLocalServer,
    Handshaking,
    JoinedLobby,
    JoiningRoom,
    CreatingRoom,
    Joined,
    Leaving,
    Disconnecting,
    Disconnected,
    Refused,
};
const char* clientStateName(ClientState s);

enum class NetLogLevel { ErrorsOnly, Informational, Full };

struct ServerSettings {
    std::string host = "127.0.0.1";
    std::uint16_t port = 27960;
    // When nothing answers at a local address, start a room server inside
    // this process (see setLocalServerStarter) and connect to it.
    bool startLocalServer = true;
    std::uint32_t connectTimeoutMs = 2500;
};

struct NetPlayer {
    std::int32_t actorNumber = 0;
    std::string name;
    std::uint16_t roundTripMs = 0;
    bool isLocal = false;
};

// Matchmaking and room events, called from service() on the main thread.
class NetListener {
public:
    virtual ~NetListener() = default;
    virtual void onConnectedToServer() {}
    virtual void onJoinedLobby() {}
    virtual void onJoinRandomFailed(const std::string& /*reason*/) {}
    virtual void onCreateRoomFailed(const std::string& /*reason*/) {}
    virtual void onJoinedRoom() {}
    virtual void onLeftRoom() {}
    virtual void onPlayerListChanged() {}
    virtual void onMasterClientSwitched(std::int32_t /*newMaster*/) {}
    virtual void onOwnershipRefused(std::int32_t /*viewId*/, std::int32_t /*owner*/) {}
    virtual void onDisconnected(const std::string& /*reason*/) {}
};

class NetClient {
public:
    using TransportFactory = std::function<std::unique_ptr<ClientTransport>()>;
    // Starts a room server on the port for this game version; false with a
    // message when it could not (for instance when the port is taken).
    using LocalServerStarter =
        std::function<bool(std::uint16_t port, const std::string& gameVersion, std::string& err)>;

    explicit NetClient(TransportFactory factory = makeEnetClientTransport);
    ~NetClient();

    // ---- settings
    void setServer(ServerSettings s) { server_ = std::move(s); }
    const ServerSettings& server() const { return server_; }
    void setLocalServerStarter(LocalServerStarter starter) { starter_ = std::move(starter); }
    // The engine whose scenes automatic scene synchronisation loads.
    void setEngine(Engine* engine) { engine_ = engine; }
    void setAutomaticallySyncScene(bool on) { syncScene_ = on; }
    bool automaticallySyncScene() const { return syncScene_; }
    void setLogLevel(NetLogLevel level) { logLevel_ = level; }
    NetLogLevel logLevel() const { return logLevel_; }
    void setSendRate(int perSecond) { sendRate_ = perSecond > 0 ? perSecond : 1; }
    int sendRate() const { return sendRate_; }
    void setSerializationRate(int perSecond) { serializationRate_ = perSecond > 0 ? perSecond : 1; }
    int serializationRate() const { return serializationRate_; }

    // ---- connection
    bool connectUsingSettings(const std::string& gameVersion);
    void disconnect();
    ConnectionState connectionState() const { return connection_; }
    ClientState clientState() const { return state_; }
    const char* clientStateName() const { return net::clientStateName(state_); }
    // Greeted by the server (in the lobby or in a room).
    bool connected() const { return connection_ == ConnectionState::Connected; }
    const std::string& lastError() const { return lastError_; }
    int roundTripMs() const;

    // ---- lobby and rooms
    bool joinRandomRoom();
    bool createRoom(const std::string& name, const RoomOptions& options);
    // One step on the server: joins a random open room, or creates one named
    // namePrefix and a number when none is open. onJoinedRoom follows, or
    // onCreateRoomFailed with the server's reason.
    bool joinOrCreateRandomRoom(const std::string& namePrefix, const RoomOptions& options);
    bool leaveRoom(bool becomeInactive);
    void setPlayerName(const std::string& name);
    const std::string& playerName() const { return playerName_; }
    bool inRoom() const { return state_ == ClientState::Joined; }
    const RoomHandle& room() const { return room_; }
    const RoomOptions& roomOptions() const { return roomOptions_; }
    // Active players of the current room, by player number.
    const std::vector<NetPlayer>& playerList() const { return players_; }
    const NetPlayer* player(std::int32_t actorNumber) const;
    std::int32_t localActorNumber() const { return localActor_; }
    std::int32_t masterActorNumber() const { return master_; }
    bool isMasterClient() const { return inRoom() && localActor_ != 0 && master_ == localActor_; }
    void setRoomOpen(bool open);
    void setRoomVisible(bool visible);

    // ---- network views
    void registerView(NetworkView* view);
    void unregisterView(NetworkView* view);
    NetworkView* view(std::int32_t viewId) const;
    std::int32_t ownerOf(std::int32_t viewId) const;
    bool isMine(std::int32_t viewId) const;
    void requestOwnership(std::int32_t viewId);
    void rpc(std::int32_t viewId, RpcTarget target, const std::string& method, std::vector<TypedValue> args);

    void addListener(NetListener* l);
    void removeListener(NetListener* l);
    // Forgets every listener (their owners are going away together).
    void clearListeners() { listeners_.clear(); }

    // Once per frame: reads what arrived and acts on it, writes the owned
    // views' streams when the serialisation rate says so, and sends.
    void service();

    // Counters for the status line and the benchmarks.
    std::uint64_t bytesSent() const { return bytesSent_; }
    std::uint64_t bytesReceived() const { return bytesReceived_; }

private:
    using Clock = std::chrono::steady_clock;
    void startConnect();
    void onTransportEvent(TransportEvent& e);
    void onServerMessage(const Bytes& data);
    void onJoinedRoomMessage(ByteReader& r);
    void onRoomState(ByteReader& r);
    void onRpc(ByteReader& r);
    void onStream(ByteReader& r);
    void onDisconnected(const std::string& reason);
    void syncSceneOnJoin();
    void serializeViews();
    void queue(const Bytes& data, bool stream = false);
    void flush();
    void clearRoom();
    void info(const std::string& text) const;
    void notify(const std::function<void(NetListener&)>& f);

    TransportFactory factory_;
    std::unique_ptr<ClientTransport> transport_;
    ServerSettings server_;
    LocalServerStarter starter_;
    Engine* engine_ = nullptr;
    bool syncScene_ = false;
    NetLogLevel logLevel_ = NetLogLevel::ErrorsOnly;
    int sendRate_ = 20;
    int serializationRate_ = 10;

    ConnectionState connection_ = ConnectionState::Disconnected;
    ClientState state_ = ClientState::PeerCreated;
    std::string gameVersion_;
    std::string lastError_;
    bool triedLocalServer_ = false;
    std::string playerName_;

    RoomHandle room_;
    RoomOptions roomOptions_;
    std::string roomScene_;
    std::vector<NetPlayer> players_;
    std::int32_t localActor_ = 0;
    std::int32_t master_ = 0;
    std::unordered_map<std::int32_t, std::int32_t> owners_;
    std::unordered_map<std::int32_t, NetworkView*> views_;
    std::vector<NetListener*> listeners_;

    struct Outgoing {
        Bytes data;
        bool stream;
    };
    std::vector<Outgoing> outgoing_;
    std::vector<TransportEvent> events_;
    Clock::time_point nextSend_{};
    Clock::time_point nextSerialize_{};
    std::uint64_t bytesSent_ = 0;
    std::uint64_t bytesReceived_ = 0;
};

// "HOST:PORT" to its parts; false on anything else.
bool parseServerAddress(const std::string& text, std::string& host, std::uint16_t& port);
// Loopback and "localhost": addresses where this process may start a server.
bool isLocalAddress(const std::string& host);

}  // namespace rh::net
