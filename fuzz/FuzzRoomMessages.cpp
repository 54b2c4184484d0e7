// What the room server and the room client make of bytes from the other
// side: the server takes messages from three connected clients (any bytes,
// either channel), the client takes messages from its server. Neither may
// crash, read out of bounds or leak; whatever they answer is thrown away.
// Input: chunks of [side: 1 byte][peer: 1][channel: 1][length: 2, LE][bytes].
#include <algorithm>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "RoomServer.h"
#include "platform/core/Log.h"
#include "platform/net/NetClient.h"

namespace {

using namespace rh::net;

class MemoryHost final : public HostTransport {
public:
    std::vector<TransportEvent> pending;
    bool listen(const std::string&, std::uint16_t, std::size_t, std::size_t) override { return true; }
    std::uint16_t port() const override { return 1; }
    void poll(std::uint32_t, std::vector<TransportEvent>& out) override {
        for (auto& e : pending) out.push_back(std::move(e));
        pending.clear();
    }
    void send(std::uint32_t, std::uint8_t, const Bytes&, bool) override {}
    void flush() override {}
    void disconnect(std::uint32_t peer, bool) override {
        pending.push_back({TransportEventKind::Disconnected, peer, 0, {}});
    }
    std::uint32_t roundTripMs(std::uint32_t) const override { return 5; }
    std::string peerAddress(std::uint32_t) const override { return "127.0.0.1:1"; }
    void setSilenceTimeout(std::uint32_t, std::uint32_t) override {}
};

class MemoryClient final : public ClientTransport {
public:
    std::vector<TransportEvent>* inbox;
    explicit MemoryClient(std::vector<TransportEvent>* box) : inbox(box) {}
    bool connect(const std::string&, std::uint16_t, std::uint32_t) override {
        inbox->push_back({TransportEventKind::Connected, 0, 0, {}});
        return true;
    }
    void send(std::uint8_t, const Bytes&, bool) override {}
    void poll(std::vector<TransportEvent>& out) override {
        for (auto& e : *inbox) out.push_back(std::move(e));
        inbox->clear();
    }
    void disconnect() override { inbox->push_back({TransportEventKind::Disconnected, 0, 0, {}}); }
    std::uint32_t roundTripMs() const override { return 5; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rh::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto host = std::make_unique<MemoryHost>();
    MemoryHost* h = host.get();
    rh::rooms::ServerConfig config;
    config.maxRooms = 4;
    config.maxClients = 3;
    rh::rooms::RoomServer server(config, {}, std::move(host));
    server.start();
    for (std::uint32_t p = 1; p <= 3; ++p) h->pending.push_back({TransportEventKind::Connected, p, 0, {}});
    server.poll(0);

    std::vector<TransportEvent> inbox;
    NetClient client([&inbox] { return std::make_unique<MemoryClient>(&inbox); });
    client.connectUsingSettings("1.0");
    client.service();

    std::size_t at = 0;
    while (at + 5 <= size) {
        const std::uint8_t side = data[at], peer = data[at + 1], channel = data[at + 2] & 1;
        const std::size_t n =
            std::min<std::size_t>(std::size_t(data[at + 3] | (data[at + 4] << 8)), size - at - 5);
        Bytes bytes(data + at + 5, data + at + 5 + n);
        at += 5 + n;
        if (side & 1) {
            inbox.push_back({TransportEventKind::Received, 0, channel, std::move(bytes)});
            client.service();
            // Ask for what a player would, whatever state the client believes it is in.
            if (side & 2) client.joinRandomRoom();
            if (side & 4) client.createRoom("Room", {2, 0, true, true});
            if (side & 8) client.requestOwnership(1);
        } else {
            h->pending.push_back(
                {TransportEventKind::Received, std::uint32_t(peer % 3) + 1, channel, std::move(bytes)});
            server.poll(0);
        }
    }
    for (std::uint32_t p = 1; p <= 3; ++p) h->pending.push_back({TransportEventKind::Disconnected, p, 0, {}});
    server.poll(0);
    return 0;
}
