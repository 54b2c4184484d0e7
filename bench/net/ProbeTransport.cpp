/*
 * Carries one ENet connection as a client and lets a thread sleep on several such connections at
 * once. connect only starts the handshake; it completes inside poll, which does the network work
 * and turns ENet's events into transport events. The calls share one host and one peer, so poll
 * must run regularly, and after waitForAny returns, to read what has arrived.
 */
#include "ProbeTransport.h"

#include <enet/enet.h>
#include <time.h>

#include <vector>

#include "platform/net/Protocol.h"

namespace rh::bench {

namespace {

class EnetProbe final : public ProbeTransport {
public:
    ~EnetProbe() override {
        // The peer lives in the host's memory, so it must be told goodbye before the host is
        // destroyed.
        if (peer_) enet_peer_disconnect_now(peer_, 0);
        if (host_) enet_host_destroy(host_);
    }

    bool connect(const std::string& host, std::uint16_t port, std::uint32_t timeoutMs) override {
        if (!host_) host_ = enet_host_create(nullptr, 1, net::kChannelCount, 0, 0);
        if (!host_) return false;
        ENetAddress addr;
        if (enet_address_set_host(&addr, host.c_str()) != 0) return false;
        addr.port = port;
        peer_ = enet_host_connect(host_, &addr, net::kChannelCount, 0);
        if (!peer_) return false;
        // Equal minimum and maximum make timeoutMs the bound on an unanswered handshake; the 0
        // keeps ENet's default limit.
        enet_peer_timeout(peer_, 0, timeoutMs, timeoutMs);
        return true;
    }

    void send(std::uint8_t channel, const net::Bytes& data, bool reliable) override {
        // Messages sent before the handshake completes are dropped, reliable ones included.
        if (!peer_ || peer_->state != ENET_PEER_STATE_CONNECTED) return;
        enet_peer_send(
            peer_, channel,
            enet_packet_create(data.data(), data.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0));
    }

    void poll(std::vector<net::TransportEvent>& out) override {
        if (!host_) return;
        ENetEvent ev;
        while (enet_host_service(host_, &ev, 0) > 0) {
            net::TransportEvent te;
            switch (ev.type) {
                case ENET_EVENT_TYPE_CONNECT:
                    // As the game's client: a silent server is given the
                    // game's timeout, and pinged as often.
                    enet_peer_timeout(peer_, 0, net::kDefaultSilenceTimeoutMs, net::kDefaultSilenceTimeoutMs);
                    enet_peer_ping_interval(peer_, 100);
                    te.kind = net::TransportEventKind::Connected;
                    break;
                case ENET_EVENT_TYPE_DISCONNECT:
                    // ENet has already reset the peer; clearing the pointer makes later sends do
                    // nothing and the round trip read 0.
                    peer_ = nullptr;
                    te.kind = net::TransportEventKind::Disconnected;
                    break;
                case ENET_EVENT_TYPE_RECEIVE:
                    te.kind = net::TransportEventKind::Received;
                    te.channel = ev.channelID;
                    te.data.assign(ev.packet->data, ev.packet->data + ev.packet->dataLength);
                    enet_packet_destroy(ev.packet);
                    break;
                default:
                    continue;
            }
            out.push_back(std::move(te));
        }
        enet_host_flush(host_);
    }

    void disconnect() override {
        // Queued packets go out first, so poll must keep running until the Disconnected event.
        if (peer_) enet_peer_disconnect_later(peer_, 0);
    }

    std::uint32_t roundTripMs() const override { return peer_ ? peer_->roundTripTime : 0; }

    int socket() const override { return host_ ? int(host_->socket) : -1; }

private:
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
};

}  // namespace

std::unique_ptr<ProbeTransport> makeProbeTransport() {
    // Runs once per process; a failure is remembered, and every later call returns null.
    static const bool ready = enet_initialize() == 0;
    if (!ready) return nullptr;
    return std::make_unique<EnetProbe>();
}

void waitForAny(const std::vector<const ProbeTransport*>& probes, long timeoutUs) {
    std::vector<pollfd> fds;
    for (const ProbeTransport* p : probes)
        if (p->socket() >= 0) fds.push_back({p->socket(), POLLIN, 0});
    // For example, 2,500,000 µs becomes 2 s and 500,000,000 ns. ppoll is needed because poll
    // counts whole milliseconds and would round 100 µs to nothing.
    timespec ts{timeoutUs / 1000000, (timeoutUs % 1000000) * 1000};
    ppoll(fds.data(), fds.size(), &ts, nullptr);
}

}  // namespace rh::bench
