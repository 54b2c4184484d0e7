#pragma once
// What the room client and the room server need of a datagram transport:
// connections, two channels (reliable, and unreliable sequenced), messages
// in and out, round-trip times. ENet provides it (enet/); tests may use
// their own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/Wire.h"

namespace rh::net {

enum class TransportEventKind { Connected, Disconnected, Received };

struct TransportEvent {
    TransportEventKind kind = TransportEventKind::Received;
    std::uint32_t peer = 0;  // host side: which connection
    std::uint8_t channel = 0;
    Bytes data;
};

class ClientTransport {
public:
    virtual ~ClientTransport() = default;
    // Starts connecting; a Connected or Disconnected event follows. A
    // server that does not answer within timeoutMs gives Disconnected.
    virtual bool connect(const std::string& host, std::uint16_t port, std::uint32_t timeoutMs) = 0;
    virtual void send(std::uint8_t channel, const Bytes& data, bool reliable) = 0;
    // Sends what is queued and collects what arrived, without waiting.
    virtual void poll(std::vector<TransportEvent>& out) = 0;
    // Graceful: a Disconnected event follows once the server has answered
    // (or after a short wait).
    virtual void disconnect() = 0;
    virtual std::uint32_t roundTripMs() const = 0;
    // Time since anything at all (data, acknowledgement, ping) last came
    // from the server; 0 when not connected.
    virtual std::uint32_t msSinceHeard() const { return 0; }
};

class HostTransport {
public:
    virtual ~HostTransport() = default;
    // Binds host:port (port 0: any free port). False when it cannot bind.
    virtual bool listen(const std::string& host, std::uint16_t port, std::size_t maxPeers,
                        std::size_t maxPacketBytes) = 0;
    virtual std::uint16_t port() const = 0;
    // Waits up to timeoutMs for the first event, then takes all that are ready.
    virtual void poll(std::uint32_t timeoutMs, std::vector<TransportEvent>& out) = 0;
    virtual void send(std::uint32_t peer, std::uint8_t channel, const Bytes& data, bool reliable) = 0;
    virtual void flush() = 0;
    // now: drop the connection at once, without waiting for the peer.
    virtual void disconnect(std::uint32_t peer, bool now) = 0;
    virtual std::uint32_t roundTripMs(std::uint32_t peer) const = 0;
    virtual std::string peerAddress(std::uint32_t peer) const = 0;
    // A peer that stops answering for this long is disconnected.
    virtual void setSilenceTimeout(std::uint32_t peer, std::uint32_t ms) = 0;
    // How often the transport pings a peer that sends nothing else, so that
    // an idle peer is still heard.
    virtual void setPingInterval(std::uint32_t /*peer*/, std::uint32_t /*ms*/) {}
    // Time since anything at all (data, acknowledgement, ping) last came
    // from the peer; 0 when it is unknown.
    virtual std::uint32_t msSinceHeard(std::uint32_t /*peer*/) const { return 0; }

    // Asked about every connection attempt before it costs anything: the
    // sender's address, and (when asked) how many connections that address
    // holds, finished or not. false: the attempt is dropped unanswered.
    using ConnectFilter =
        std::function<bool(const std::string& address, const std::function<std::size_t()>& openFromAddress)>;
    virtual void setConnectFilter(ConnectFilter /*filter*/) {}
    // The most that one peer's received data may hold while it waits for
    // delivery (reliable data behind a missing sequence number); beyond it
    // the peer's datagrams are refused until it has caught up.
    virtual void setPeerMemoryCap(std::size_t /*bytes*/) {}
    // Received data held for all peers, waiting for delivery.
    virtual std::size_t heldBytes() const { return 0; }
};

std::unique_ptr<ClientTransport> makeEnetClientTransport();
std::unique_ptr<HostTransport> makeEnetHostTransport();

}  // namespace rh::net
