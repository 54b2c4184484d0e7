// Operating the room server: a draining server lets whoever waits go, takes
// nobody new and closes when its matches are over; the metrics endpoint
// answers in the Prometheus text format, with a health and a ready check.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "MetricsEndpoint.h"
#include "NetRig.h"

namespace rh::net::test {
namespace {

// Runs a room server with its clients in one rig and checks what clients and monitoring see as it
// drains, refuses and drops. Nothing in the rig moves unless it is pumped, so each step issues
// requests and then pumps until the awaited state shows. The metrics endpoint works differently:
// it answers from its own threads with what the last update call handed it, which is why a plain
// blocking GET can query it and why every change on the server needs an update before it is read.
struct Lobby : NetListener {
    int createFailed = 0;
    std::string reason;
    void onCreateRoomFailed(const std::string& r) override { ++createFailed, reason = r; }
};

// Covers a pair in a match, one player alone in a room, one in the lobby and one who connects too
// late. Only the pair may stay.
TEST(Drain, WaitingPlayersAreLetGoNobodyNewComesInAndTheServerClosesAfterItsMatches) {
    ServerRig rig;
    Peer& a = rig.lobbyPeer();
    a.client.joinOrCreateRandomRoom("SecuredRoom", {2, 0, true, true});
    // Waits for the first player to be inside before the second asks; otherwise the second might
    // find no room to join and create another.
    rig.pumpUntil([&] { return a.client.inRoom(); });
    Peer& b = rig.lobbyPeer();
    b.client.joinOrCreateRandomRoom("SecuredRoom", {2, 0, true, true});
    rig.pumpUntil([&] { return b.client.inRoom() && a.client.playerList().size() == 2; });
    Peer& alone = rig.lobbyPeer();
    alone.client.createRoom("Alone", {2, 0, true, true});
    rig.pumpUntil([&] { return alone.client.inRoom(); });
    Peer& idle = rig.lobbyPeer();

    rig.server.drain();
    EXPECT_TRUE(rig.server.draining());
    ASSERT_TRUE(rig.pumpUntil([&] {
        return alone.client.connectionState() == ConnectionState::Disconnected &&
               idle.client.connectionState() == ConnectionState::Disconnected;
    }));
    EXPECT_TRUE(a.client.inRoom());
    EXPECT_TRUE(b.client.inRoom());
    // The lone player's room is gone with its player, and only the pair's room counts. That room
    // also keeps drained() false.
    EXPECT_EQ(rig.server.roomCount(), 1u);
    EXPECT_FALSE(rig.server.drained());

    // A bare peer, not a lobby peer, since this one is turned away before it could reach the
    // lobby.
    Peer& late = rig.peer();
    late.client.connectUsingSettings("1.0");
    ASSERT_TRUE(
        rig.pumpUntil([&] { return late.client.connectionState() == ConnectionState::Disconnected; }));
    EXPECT_EQ(late.client.lastError(), "server draining");
    EXPECT_TRUE(rig.logHas("refuse", "kind=draining"));

    // The match ends: its players leave, and the server may go.
    a.client.leaveRoom(false);
    b.client.leaveRoom(false);
    ASSERT_TRUE(rig.pumpUntil([&] { return rig.server.drained(); }));
}

}  // namespace

// One HTTP GET on loopback: the status line's code and the body.
std::pair<int, std::string> httpGet(int port, const std::string& path) {
    // Standing between the two unnamed namespaces, this function has external linkage: another
    // source can declare and call it, and a second definition with the same signature would clash
    // at link time.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(std::uint16_t(port));
    ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        // Code 0 is no HTTP status, so a failed connection cannot be mistaken for an answer.
        return {0, ""};
    }
    // Asking the server to close matters: the read loop below ends only when the connection closes
    // or fails.
    const std::string req = "GET " + path + " HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n";
    ::send(fd, req.data(), req.size(), 0);
    std::string reply;
    char buf[4096];
    for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) reply.append(buf, std::size_t(n));
    ::close(fd);
    const auto body = reply.find("\r\n\r\n");
    // In "HTTP/1.1 200 OK" the code starts at index 9, and atoi stops at the space after it. The
    // size check makes sure its three digits are there; a shorter reply gives 0.
    const int code = reply.size() > 12 ? std::atoi(reply.c_str() + 9) : 0;
    return {code, body == std::string::npos ? "" : reply.substr(body + 4)};
}

namespace {

auto get = httpGet;

TEST(Metrics, TheEndpointServesTheServersFiguresAndSaysWhenItStopsTakingRooms) {
    ServerRig rig;
    rooms::MetricsEndpoint metrics;
    std::string err;
    // Port 0 lets the system pick a free port, which port() then reports.
    ASSERT_TRUE(metrics.start("127.0.0.1:0", err)) << err;
    ASSERT_GT(metrics.port(), 0);
    Peer& a = rig.lobbyPeer();
    a.client.createRoom("R", {2, 0, true, true});
    rig.pumpUntil([&] { return a.client.inRoom(); });
    {
        RawPeer raw(rig.port());
        // The pump holds a reference to raw, so it has to be cleared before raw leaves this block.
        rig.extraPumps.push_back([&] { raw.service(); });
        rig.pumpUntil([&] { return raw.connected(); });
        // The second client joins the open room, so its flag change comes from a member who is not
        // the master and counts as a refusal, not a drop. The lone byte after it is what gets it
        // disconnected.
        raw.send(msg::hello("1.0", "P"));
        raw.send(msg::joinRandom());
        raw.send(msg::setRoomFlags(false, false));  // not the master
        raw.send(Bytes{200});                       // and then nonsense
        // Waits for the server's own count as well, or the figures could still include the dropped
        // client.
        rig.pumpUntil([&] { return raw.disconnected() && rig.server.clientCount() == 1; });
        rig.extraPumps.clear();
    }
    metrics.update(rig.server);

    // The HTTP server answers on its own threads; the rig is not touched meanwhile.
    auto [code, body] = get(metrics.port(), "/metrics");
    EXPECT_EQ(code, 200);
    // Entries ending in a number check the value too; the others only check that the metric is
    // present. The connect_rate line shows that a kind with no refusals is still listed, as 0.
    for (const char* line : {"roundhouse_rooms 1", "roundhouse_clients 1", "roundhouse_players_in_rooms 1",
                             "roundhouse_refusals_total{kind=\"not_master\"} 1",
                             "roundhouse_refusals_total{kind=\"connect_rate\"} 0",
                             "roundhouse_drops_total{reason=\"malformed message\"} 1",
                             "roundhouse_draining 0", "roundhouse_messages_total{direction=\"in\"}",
                             "roundhouse_bytes_total{direction=\"out\"}", "roundhouse_held_bytes"})
        EXPECT_NE(body.find(line), std::string::npos) << line << "\n" << body;
    EXPECT_EQ(get(metrics.port(), "/health"), std::make_pair(200, std::string("ok\n")));
    EXPECT_EQ(get(metrics.port(), "/ready"), std::make_pair(200, std::string("ready\n")));

    rig.server.drain();
    // Without this update the endpoint would go on reporting the state from before the drain.
    metrics.update(rig.server);
    EXPECT_EQ(get(metrics.port(), "/ready"), std::make_pair(503, std::string("draining\n")));
    EXPECT_EQ(get(metrics.port(), "/health").first, 200);  // draining is healthy
    EXPECT_NE(get(metrics.port(), "/metrics").second.find("roundhouse_draining 1"), std::string::npos);
}

TEST(Metrics, HealthSaysStalledOnceTheServersLoopStopsUpdatingIt) {
    ServerRig rig;
    rooms::MetricsEndpoint metrics(300);
    std::string err;
    ASSERT_TRUE(metrics.start("127.0.0.1:0", err)) << err;
    metrics.update(rig.server);
    EXPECT_EQ(get(metrics.port(), "/health"), std::make_pair(200, std::string("ok\n")));
    // No update for 400 ms exceeds the limit of 300 given to the constructor. The sleep may last
    // longer than asked but not shorter, so the limit is surely passed.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(get(metrics.port(), "/health"), std::make_pair(503, std::string("stalled\n")));
    // A single update is enough to recover; the stalled state does not stick.
    metrics.update(rig.server);
    EXPECT_EQ(get(metrics.port(), "/health").first, 200);
}

}  // namespace
}  // namespace rh::net::test
