// ENet behind the transport interfaces: one ENet host per client or server,
// channel 0 reliable, channel 1 unreliable sequenced.
#include <enet/enet.h>
#include <enet/protocol.h>
#include <enet/time.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "platform/net/Protocol.h"
#include "platform/net/Transport.h"

namespace rh::net {

namespace {

// Clients and hosts both call this, so several transports in one process initialise ENet a single
// time.
void initEnetOnce() {
    static std::once_flag once;
    std::call_once(once, [] { enet_initialize(); });
}

ENetPacket* makePacket(const Bytes& data, bool reliable) {
    // ENet copies the bytes, so the caller's buffer may go away before the packet is sent. Flag 0
    // means unreliable but sequenced: a late packet is dropped.
    return enet_packet_create(data.data(), data.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
}

// A received packet belongs to whoever takes the event, so its bytes are copied out before it is
// destroyed.
void takePacket(ENetEvent& ev, TransportEvent& out) {
    out.channel = ev.channelID;
    out.data.assign(ev.packet->data, ev.packet->data + ev.packet->dataLength);
    enet_packet_destroy(ev.packet);
}

std::string addressText(const ENetAddress& a) {
    char ip[64] = {0};
    enet_address_get_host_ip(&a, ip, sizeof ip);
    return std::string(ip) + ":" + std::to_string(a.port);
}

class EnetClient final : public ClientTransport {
public:
    ~EnetClient() override {
        dropPeer();
        if (host_) enet_host_destroy(host_);
    }

    bool connect(const std::string& host, std::uint16_t port, std::uint32_t timeoutMs) override {
        initEnetOnce();
        if (!host_) host_ = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
        if (!host_) return false;
        dropPeer();
        ENetAddress addr;
        if (enet_address_set_host(&addr, host.c_str()) != 0) return false;
        addr.port = port;
        peer_ = enet_host_connect(host_, &addr, kChannelCount, 0);
        if (!peer_) return false;
        enet_peer_timeout(peer_, 0, timeoutMs, timeoutMs);
        connecting_ = true;
        return true;
    }

    void send(std::uint8_t channel, const Bytes& data, bool reliable) override {
        // Messages sent before the connection is up, or after disconnect, are dropped silently
        // rather than queued.
        if (!peer_ || peer_->state != ENET_PEER_STATE_CONNECTED) return;
        enet_peer_send(peer_, channel, makePacket(data, reliable));
    }

    void poll(std::vector<TransportEvent>& out) override {
        if (!host_) return;
        ENetEvent ev;
        while (enet_host_service(host_, &ev, 0) > 0) {
            TransportEvent te;
            switch (ev.type) {
                case ENET_EVENT_TYPE_CONNECT:
                    connecting_ = false;
                    heardAt_ = enet_time_get();
                    // Once connected, the game's own check of msSinceHeard
                    // notices a silent server (ENet's time-out is a backstop
                    // behind it); pings go often enough that the round-trip
                    // time settles in a second or two.
                    enet_peer_timeout(peer_, 0, 2 * kDefaultSilenceTimeoutMs, 2 * kDefaultSilenceTimeoutMs);
                    enet_peer_ping_interval(peer_, kPingIntervalMs);
                    te.kind = TransportEventKind::Connected;
                    break;
                case ENET_EVENT_TYPE_DISCONNECT:
                    peer_ = nullptr;
                    te.kind = TransportEventKind::Disconnected;
                    break;
                case ENET_EVENT_TYPE_RECEIVE:
                    heardAt_ = enet_time_get();
                    te.kind = TransportEventKind::Received;
                    takePacket(ev, te);
                    break;
                default:
                    continue;
            }
            out.push_back(std::move(te));
        }
        enet_host_flush(host_);
    }

    void disconnect() override {
        if (!peer_) return;
        // What is queued (leaving the room) goes out before the goodbye.
        enet_peer_timeout(peer_, 0, 3000, 3000);
        // peer_ stays set until poll takes the Disconnected event, so polling must go on; the 3000
        // ms above bound the wait for a silent server.
        enet_peer_disconnect_later(peer_, 0);
        enet_host_flush(host_);
    }

    std::uint32_t roundTripMs() const override { return peer_ ? peer_->roundTripTime : 0; }

    std::uint32_t msSinceHeard() const override {
        if (!peer_ || peer_->state != ENET_PEER_STATE_CONNECTED) return 0;
        // ENet's own mark moves with acknowledgements and pings; data
        // moves ours (ENet may not have set its mark yet early on).
        enet_uint32 last = heardAt_;
        if (peer_->lastReceiveTime != 0 && ENET_TIME_GREATER(peer_->lastReceiveTime, last))
            last = peer_->lastReceiveTime;
        return ENET_TIME_DIFFERENCE(enet_time_get(), last);
    }

private:
    static constexpr std::uint32_t kPingIntervalMs = 100;

    // A connection given up (a new connect, or the end of the client) tells
    // the server at once, so its room hears of it now and not only when
    // the server's timeout runs out.
    void dropPeer() {
        if (!peer_) return;
        enet_peer_disconnect_now(peer_, 0);  // sends the goodbye, then forgets the peer
        peer_ = nullptr;
    }

    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    bool connecting_ = false;
    enet_uint32 heardAt_ = 0;
};

// ENet's intercept callback carries no user data: the hosts that filter
// connection attempts are found here by their ENet host.
std::mutex filteringMutex;
std::unordered_map<ENetHost*, class EnetHost*> filtering;

// A datagram that asks for a new connection: no peer id yet, and a connect
// command first.
bool isConnectAttempt(const ENetHost* host) {
    if (host->receivedDataLength < 3) return false;
    const enet_uint8* d = host->receivedData;
    const enet_uint16 header = enet_uint16((d[0] << 8) | d[1]);
    if ((header & ENET_PROTOCOL_MAXIMUM_PEER_ID) != ENET_PROTOCOL_MAXIMUM_PEER_ID) return false;
    const std::size_t at = (header & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? 4 : 2;
    if (host->receivedDataLength <= at) return false;
    return (d[at] & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_CONNECT;
}

class EnetHost final : public HostTransport {
public:
    ~EnetHost() override {
        if (host_) {
            std::lock_guard lock(filteringMutex);
            filtering.erase(host_);
        }
        if (host_) enet_host_destroy(host_);
    }

    void setConnectFilter(ConnectFilter filter) override {
        filter_ = std::move(filter);
        if (!host_) return;
        std::lock_guard lock(filteringMutex);
        filtering[host_] = this;
        host_->intercept = &EnetHost::intercept;
    }

    std::size_t heldBytes() const override {
        std::size_t n = 0;
        if (host_)
            for (std::size_t i = 0; i < host_->peerCount; ++i) n += host_->peers[i].totalWaitingData;
        return n;
    }

    void setPeerMemoryCap(std::size_t bytes) override {
        peerMemoryCap_ = bytes;
        if (host_) host_->maximumWaitingData = bytes;
    }

    bool listen(const std::string& host, std::uint16_t port, std::size_t maxPeers,
                std::size_t maxPacketBytes) override {
        initEnetOnce();
        ENetAddress addr;
        addr.port = port;
        if (host.empty() || host == "0.0.0.0") {
            addr.host = ENET_HOST_ANY;
        } else if (enet_address_set_host(&addr, host.c_str()) != 0) {
            return false;
        }
        host_ = enet_host_create(&addr, maxPeers, kChannelCount, 0, 0);
        if (!host_) return false;
        // Larger packets are dropped by ENet unread; packets up to this size
        // reach the server, which drops a client that sends one over its limit.
        host_->maximumPacketSize = maxPacketBytes;
        host_->maximumWaitingData = peerMemoryCap_;
        if (filter_) setConnectFilter(filter_);
        ENetAddress bound;
        if (enet_socket_get_address(host_->socket, &bound) == 0) port_ = bound.port;
        return true;
    }

    std::uint16_t port() const override { return port_; }

    void poll(std::uint32_t timeoutMs, std::vector<TransportEvent>& out) override {
        ENetEvent ev;
        int r = enet_host_service(host_, &ev, timeoutMs);
        while (r > 0) {
            TransportEvent te;
            bool keep = true;
            switch (ev.type) {
                case ENET_EVENT_TYPE_CONNECT: {
                    const std::uint32_t id = ++nextId_;
                    ev.peer->data = reinterpret_cast<void*>(std::uintptr_t(id));
                    peers_[id] = ev.peer;
                    dataAt_[id] = enet_time_get();
                    te.kind = TransportEventKind::Connected;
                    te.peer = id;
                    break;
                }
                case ENET_EVENT_TYPE_DISCONNECT: {
                    const std::uint32_t id = idOf(ev.peer);
                    keep = id != 0;
                    peers_.erase(id);
                    dataAt_.erase(id);
                    ev.peer->data = nullptr;
                    te.kind = TransportEventKind::Disconnected;
                    te.peer = id;
                    break;
                }
                case ENET_EVENT_TYPE_RECEIVE:
                    te.kind = TransportEventKind::Received;
                    te.peer = idOf(ev.peer);
                    takePacket(ev, te);
                    keep = te.peer != 0;
                    if (keep) dataAt_[te.peer] = enet_time_get();
                    break;
                default:
                    keep = false;
            }
            if (keep) out.push_back(std::move(te));
            r = enet_host_check_events(host_, &ev);
        }
    }

    void send(std::uint32_t peer, std::uint8_t channel, const Bytes& data, bool reliable) override {
        auto it = peers_.find(peer);
        if (it == peers_.end()) return;
        ENetPacket* p = makePacket(data, reliable);
        // ENet takes over the packet only when the send succeeds; on failure it is still ours to
        // free.
        if (enet_peer_send(it->second, channel, p) != 0) enet_packet_destroy(p);
    }

    void flush() override { enet_host_flush(host_); }

    void disconnect(std::uint32_t peer, bool now) override {
        auto it = peers_.find(peer);
        if (it == peers_.end()) return;
        ENetPeer* p = it->second;
        if (now) {
            // No disconnect event follows a reset, so forget the peer here.
            p->data = nullptr;
            peers_.erase(it);
            dataAt_.erase(peer);
            enet_peer_disconnect_now(p, 0);
        } else {
            enet_peer_disconnect_later(p, 0);
        }
    }

    std::uint32_t roundTripMs(std::uint32_t peer) const override {
        auto it = peers_.find(peer);
        return it == peers_.end() ? 0 : it->second->roundTripTime;
    }

    std::string peerAddress(std::uint32_t peer) const override {
        auto it = peers_.find(peer);
        return it == peers_.end() ? std::string() : addressText(it->second->address);
    }

    void setSilenceTimeout(std::uint32_t peer, std::uint32_t ms) override {
        auto it = peers_.find(peer);
        if (it == peers_.end()) return;
        // ENet gives up on a peer whose reliable data goes unacknowledged
        // this long; the server's own check of msSinceHeard comes first.
        enet_peer_timeout(it->second, 0, ms, ms);
    }

    void setPingInterval(std::uint32_t peer, std::uint32_t ms) override {
        auto it = peers_.find(peer);
        if (it != peers_.end()) enet_peer_ping_interval(it->second, std::max<std::uint32_t>(ms, 1));
    }

    std::uint32_t msSinceHeard(std::uint32_t peer) const override {
        auto it = peers_.find(peer);
        if (it == peers_.end()) return 0;
        // Acknowledgements and pings move ENet's mark, data moves ours.
        enet_uint32 last = it->second->lastReceiveTime;
        if (auto d = dataAt_.find(peer);
            d != dataAt_.end() && (last == 0 || ENET_TIME_GREATER(d->second, last)))
            last = d->second;
        return ENET_TIME_DIFFERENCE(enet_time_get(), last);
    }

private:
    static int ENET_CALLBACK intercept(ENetHost* host, ENetEvent*) {
        if (!isConnectAttempt(host)) return 0;
        EnetHost* self = nullptr;
        {
            std::lock_guard lock(filteringMutex);
            auto it = filtering.find(host);
            if (it != filtering.end()) self = it->second;
        }
        if (!self || !self->filter_) return 0;
        const ENetAddress from = host->receivedAddress;
        char ip[64] = {0};
        enet_address_get_host_ip(&from, ip, sizeof ip);
        auto openFrom = [host, from] {
            std::size_t n = 0;
            for (std::size_t i = 0; i < host->peerCount; ++i) {
                const ENetPeer& p = host->peers[i];
                if (p.state != ENET_PEER_STATE_DISCONNECTED && p.address.host == from.host) ++n;
            }
            return n;
        };
        // 1: ENet forgets the datagram.
        return self->filter_(ip, openFrom) ? 0 : 1;
    }

    static std::uint32_t idOf(ENetPeer* p) {
        return std::uint32_t(reinterpret_cast<std::uintptr_t>(p->data));
    }
    ENetHost* host_ = nullptr;
    std::uint16_t port_ = 0;
    std::uint32_t nextId_ = 0;
    std::unordered_map<std::uint32_t, ENetPeer*> peers_;
    std::unordered_map<std::uint32_t, enet_uint32> dataAt_;  // when data last came, per peer
    ConnectFilter filter_;
    std::size_t peerMemoryCap_ = 256 * 1024;
};

}  // namespace

std::unique_ptr<ClientTransport> makeEnetClientTransport() { return std::make_unique<EnetClient>(); }
std::unique_ptr<HostTransport> makeEnetHostTransport() { return std::make_unique<EnetHost>(); }

}  // namespace rh::net
