// Nothing answers on this machine: the first client starts a room server
// through its starter, the second finds it, and neither is held back by the
// wait (the game's frames run at 60 per second throughout).
#include <gtest/gtest.h>

#include <thread>

#include "NetRig.h"
#include "platform/core/Log.h"

namespace rh::net::test {
namespace {

std::uint16_t freePort() {
    rooms::ServerConfig cfg;
    cfg.host = "127.0.0.1";
    rooms::RoomServer probe(cfg);
    probe.start();
    return probe.port();  // closed again when the probe goes
}

struct ThreadServer {
    std::unique_ptr<rooms::RoomServer> server;
    std::atomic<bool> stop{false};
    std::thread thread;
    int starts = 0;
    ~ThreadServer() {
        stop = true;
        if (thread.joinable()) thread.join();
    }
    bool start(std::uint16_t port, std::string& err) {
        ++starts;
        rooms::ServerConfig cfg;
        cfg.host = "0.0.0.0";
        cfg.port = port;
        auto s = std::make_unique<rooms::RoomServer>(cfg);
        if (!s->start()) {
            err = s->error();
            return false;
        }
        server = std::move(s);
        thread = std::thread([this] { server->run(stop); });
        return true;
    }
};

TEST(LocalServer, FirstCopyStartsOneAndTheSecondFindsItWithoutDelay) {
    const std::uint16_t port = freePort();
    ThreadServer first, second;
    Peer a(port), b(port);
    auto setUp = [&](Peer& p, ThreadServer& own) {
        ServerSettings s;
        s.port = port;
        s.startLocalServer = true;
        s.connectTimeoutMs = 300;
        p.client.setServer(s);
        p.client.setSendRate(60);
        p.client.setLocalServerStarter(
            [&own](std::uint16_t pt, const std::string&, std::string& err) { return own.start(pt, err); });
    };
    setUp(a, first);
    setUp(b, second);
    a.client.connectUsingSettings("1.0");
    b.client.connectUsingSettings("1.0");
    auto frames = [&](const std::function<bool()>& done, double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            a.engine.runFrame(1 / 60.0f);
            b.engine.runFrame(1 / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        return done();
    };
    ASSERT_TRUE(frames(
        [&] {
            return a.client.clientState() == ClientState::JoinedLobby &&
                   b.client.clientState() == ClientState::JoinedLobby;
        },
        3.0));
    // Exactly one of them holds the port; the other's start failed and it
    // connected to the first one's server.
    EXPECT_EQ((first.server ? 1 : 0) + (second.server ? 1 : 0), 1);
    EXPECT_EQ(first.starts, 1);
    EXPECT_EQ(second.starts, 1);
    // The wait for the server must not hold the next messages back.
    a.client.joinRandomRoom();
    EXPECT_TRUE(frames([&] { return a.client.clientState() == ClientState::JoinedLobby; }, 1.0));
}

TEST(LocalServer, NoServerIsStartedForAnAddressOnAnotherMachine) {
    Peer p(9);
    ServerSettings s;
    s.host = "192.0.2.1";  // a documentation address: nobody answers
    s.port = 9;
    s.connectTimeoutMs = 200;
    s.startLocalServer = true;
    p.client.setServer(s);
    int starts = 0;
    p.client.setLocalServerStarter(
        [&](std::uint16_t, const std::string&, std::string&) { return ++starts, false; });
    LogCapture log;
    p.client.connectUsingSettings("1.0");
    // Each try waits for the connect timeout (ENet's retries stretch it to
    // about a second): all of them fail before the client says so.
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::seconds(2 * NetClient::kConnectAttempts);
    while (p.client.connectionState() != ConnectionState::Disconnected &&
           std::chrono::steady_clock::now() < until) {
        p.engine.runFrame(1 / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(p.client.connectionState(), ConnectionState::Disconnected);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(p.client.clientState(), ClientState::Disconnected);
    int retries = 0;
    for (const auto& e : log.entries()) retries += e.text.find("trying again, attempt") != std::string::npos;
    EXPECT_EQ(retries, NetClient::kConnectAttempts - 1);
}

}  // namespace
}  // namespace rh::net::test
