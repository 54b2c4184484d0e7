// A client that sends the server bytes no game would send: the server
// survives, drops that client, and keeps serving the others.
#include <gtest/gtest.h>

#include <chrono>

#include "NetRig.h"

namespace rh::net::test {
namespace {

Bytes bytes(std::initializer_list<int> v) {
    Bytes b;
    for (int x : v) b.push_back(std::uint8_t(x));
    return b;
}

Bytes withTail(Bytes b, std::initializer_list<int> tail) {
    for (int x : tail) b.push_back(std::uint8_t(x));
    return b;
}

// Drops bytes from the end; drop must not exceed the size, or the unsigned subtraction wraps.
// Cutting 1 byte from a call without arguments removes its argument count, so withTail can put
// another count and arguments in its place.
Bytes cut(Bytes b, std::size_t drop) {
    b.resize(b.size() - drop);
    return b;
}

// The type byte is at index 0 and the view id takes 1 to 4, so the target is at index 5. The
// message must be at least 6 bytes long.
Bytes withTarget(Bytes b, std::uint8_t target) {
    b[5] = target;  // after the type byte and the view id
    return b;
}

// One message and the drop it must cause. afterHello says whether a valid handshake goes first,
// and reason is the text expected in the server's log.
struct BadCase {
    const char* what;
    Bytes message;
    bool afterHello;
    const char* reason;
};

// Where it can, a case takes a well-formed message and breaks one thing, so that a single check is
// put to the test. The stream case is wrong only by its channel: the test sends each message on
// the default channel 0, while streams belong on kStreamChannel.
std::vector<BadCase> badCases() {
    const Bytes hello = msg::hello("1.0", "Player Name");
    return {
        {"empty message", {}, true, "oversized message"},
        {"unknown type", bytes({200, 1, 2, 3}), true, "malformed message"},
        {"call before the handshake", msg::joinRandom(), false, "no handshake"},
        {"not our protocol at all", bytes({1, 0xde, 0xad, 0xbe, 0xef}), false, "not a room protocol client"},
        {"handshake cut short", cut(hello, 3), false, "malformed handshake"},
        {"second handshake", hello, true, "malformed message"},
        {"trailing bytes", withTail(msg::joinRandom(), {0}), true, "malformed message"},
        {"string longer than its message", bytes({5, 0xff, 0x7f, 'a'}), true, "malformed message"},
        {"name over the limit", msg::setPlayerName(std::string(kMaxNameBytes + 1, 'x')), true,
         "malformed message"},
        {"name with a control character", msg::setPlayerName("a\nb"), true, "malformed message"},
        {"unknown value type in a call",
         withTail(cut(msg::rpc(1, RpcTarget::All, "Hit", {}), 1), {1, 9, 0, 0, 0, 0}), true,
         "malformed message"},
        {"bool that is neither 0 nor 1", withTail(cut(msg::rpc(1, RpcTarget::All, "Hit", {}), 1), {1, 2, 7}),
         true, "malformed message"},
        {"too many call arguments", msg::rpc(1, RpcTarget::All, "Hit", {1.f, 2.f, 3.f, 4.f, 5.f}), true,
         "malformed message"},
        {"view id 0", msg::requestOwnership(0), true, "malformed message"},
        {"view id past the range", msg::requestOwnership(kMaxViewId + 1), true, "malformed message"},
        {"unknown call target", withTarget(msg::rpc(1, RpcTarget::All, "Hit", {}), 9), true,
         "malformed message"},
        {"stream on the reliable channel", msg::stream(1, {1.0f}), true, "malformed message"},
        {"oversized message", Bytes(kMaxMessageBytes + 1, 2), true, "oversized message"},
        {"far oversized message", Bytes(8000, 2), true, "oversized message"},
    };
}

TEST(MalformedInput, EachBadMessageDropsItsSenderAndTheServerKeepsServing) {
    ServerRig rig;
    Peer& honest = rig.lobbyPeer();
    honest.client.createRoom("Keep", {2, 0, true, true});
    ASSERT_TRUE(rig.pumpUntil([&] { return honest.client.inRoom(); }));
    for (const BadCase& c : badCases()) {
        SCOPED_TRACE(c.what);
        RawPeer raw(rig.port());
        // assign replaces the pump of the previous case, and the clear at the end of the loop
        // keeps the pumping after it from servicing a destroyed RawPeer.
        rig.extraPumps.assign(1, [&] { raw.service(); });
        ASSERT_TRUE(rig.pumpUntil([&] { return raw.connected(); }));
        if (c.afterHello) {
            raw.send(msg::hello("1.0", "Player Name"));
            // Waiting for the server's answer makes sure the handshake was taken before the bad
            // message goes out.
            ASSERT_TRUE(rig.pumpUntil([&] { return raw.received.size() >= 2; }));
        }
        // Several cases share a reason and logHas searches the whole log, so this counter is what
        // ties a drop to the current case.
        const std::uint64_t dropped = rig.server.stats().dropped;
        raw.send(c.message);
        EXPECT_TRUE(rig.pumpUntil([&] { return raw.disconnected(); }));
        EXPECT_EQ(rig.server.stats().dropped, dropped + 1);
        EXPECT_TRUE(rig.logHas("drop", std::string("reason=\"") + c.reason + "\"") ||
                    rig.logHas("drop", std::string("reason=") + c.reason));
        rig.extraPumps.clear();
    }
    // The honest player is still there and still served.
    EXPECT_TRUE(honest.client.inRoom());
    honest.client.setRoomOpen(false);
    EXPECT_TRUE(rig.pumpUntil([&] { return !honest.client.roomOptions().open; }));
}

// A well-formed stream message of exactly `size` bytes: strings fill it up.
Bytes streamOfSize(std::size_t size) {
    std::vector<TypedValue> values;
    // Size must be at least that of an empty stream, or this subtraction wraps.
    std::size_t left = size - msg::stream(1, {}).size();
    while (left > 0) {
        // Each string costs 3 bytes beside its text. With a string limit of 100 and 250 bytes to
        // fill, the strings get 100, 100 and 41 characters, and left goes 250, 147, 44, 0. It must
        // not reach 1 or 2, which could not hold a string.
        const std::size_t n = std::min(left - 3, kMaxStringValueBytes);
        values.emplace_back(std::string(n, 'x'));
        left -= n + 3;
    }
    return msg::stream(1, values);
}

TEST(MalformedInput, AMessageAtTheSizeLimitIsReadAndOneByteMoreDropsTheSender) {
    ServerRig rig;
    for (std::size_t size : {kMaxMessageBytes, kMaxMessageBytes + 1}) {
        RawPeer raw(rig.port());
        rig.extraPumps.assign(1, [&] { raw.service(); });
        ASSERT_TRUE(rig.pumpUntil([&] { return raw.connected(); }));
        raw.send(msg::hello("1.0", "Player Name"));
        ASSERT_TRUE(rig.pumpUntil([&] { return raw.received.size() >= 2; }));
        const Bytes m = streamOfSize(size);
        ASSERT_EQ(m.size(), size);
        const std::uint64_t dropped = rig.server.stats().dropped;
        // Sent unreliably on the stream channel, where a stream is allowed, so that only the size
        // can decide.
        raw.send(m, kStreamChannel, false);
        // One of the two sizes must cause nothing, and then there is no event to wait for, so the
        // test pumps for a fixed time.
        rig.pumpFor(150);
        EXPECT_EQ(raw.disconnected(), size > kMaxMessageBytes) << size;
        EXPECT_EQ(rig.server.stats().dropped, dropped + (size > kMaxMessageBytes ? 1 : 0)) << size;
        rig.extraPumps.clear();
    }
}

TEST(MalformedInput, AFloodPastTheMessageRateDropsTheSenderAndABurstJustInsideDoesNot) {
    ServerRig rig;
    for (int count : {int(kRateBurst) - 10, int(kRateBurst) + 200}) {
        RawPeer raw(rig.port());
        rig.extraPumps.assign(1, [&] { raw.service(); });
        ASSERT_TRUE(rig.pumpUntil([&] { return raw.connected(); }));
        raw.send(msg::hello("1.0", "P"));
        ASSERT_TRUE(rig.pumpUntil([&] { return raw.received.size() >= 2; }));
        const Bytes m = msg::setPlayerName("P");
        // Starts at 1 because the hello counts as a message too: for a count of 90 it sends 89
        // names. The server reads none of them until the pump below.
        for (int k = 1; k < count; ++k) raw.send(m);
        rig.pumpFor(300);
        EXPECT_EQ(raw.disconnected(), count > int(kRateBurst)) << count;
        rig.extraPumps.clear();
    }
    EXPECT_TRUE(rig.logHas("drop", "reason=\"message rate\""));
}

TEST(MalformedInput, AClientThatGoesSilentIsDroppedAfterTheTimeout) {
    rooms::ServerConfig cfg;
    cfg.silenceTimeoutMs = 400;
    ServerRig rig(cfg);
    Peer& a = rig.lobbyPeer();
    a.client.createRoom("Quiet", {2, 0, true, true});
    ASSERT_TRUE(rig.pumpUntil([&] { return a.client.inRoom(); }));
    // A peer that joins, then stops answering altogether.
    {
        RawPeer raw(rig.port());
        rig.extraPumps.assign(1, [&] { raw.service(); });
        ASSERT_TRUE(rig.pumpUntil([&] { return raw.connected(); }));
        raw.send(msg::hello("1.0", "P"));
        // No wait is needed after the hello: both go reliably on channel 0, and ENet delivers
        // those in order.
        raw.send(msg::joinRandom());
        ASSERT_TRUE(rig.pumpUntil([&] { return a.client.playerList().size() == 2; }));
        rig.extraPumps.clear();
        // Not serviced from here on: no acknowledgements, no pings.
        ASSERT_TRUE(rig.pumpUntil([&] { return a.client.playerList().size() == 1; }, 5000));
    }
    EXPECT_TRUE(rig.logHas("leave", "why=disconnect"));
    EXPECT_EQ(rig.server.clientCount(), 1u);
}

// At the server's own figure: the opponent who goes silent has left the
// match within 3 s, not earlier (a poor link's pings still come through
// well inside it).
TEST(MalformedInput, AtTheDefaultTimeoutASilentClientLeavesTheRoomAfterThreeSeconds) {
    ServerRig rig{rooms::ServerConfig{}};
    Peer& a = rig.lobbyPeer();
    a.client.createRoom("Quiet", {2, 0, true, true});
    ASSERT_TRUE(rig.pumpUntil([&] { return a.client.inRoom(); }));
    RawPeer raw(rig.port());
    rig.extraPumps.assign(1, [&] { raw.service(); });
    ASSERT_TRUE(rig.pumpUntil([&] { return raw.connected(); }));
    raw.send(msg::hello("1.0", "P"));
    raw.send(msg::joinRandom());
    ASSERT_TRUE(rig.pumpUntil([&] { return a.client.playerList().size() == 2; }));
    rig.pumpFor(300);  // a few pings answered
    rig.extraPumps.clear();
    // The server may have heard the peer up to 250 ms before this moment, so a 3 s timeout ends
    // between 2.75 and 3 s after it. The check at 2.6 s must still find two players, and the limit
    // of 3.6 s leaves time for the drop to reach the other client.
    const auto silentFrom = std::chrono::steady_clock::now();
    // Last heard at most a ping interval (250 ms) before it went quiet.
    rig.pumpFor(2600);
    EXPECT_EQ(a.client.playerList().size(), 2u) << "dropped before its time";
    ASSERT_TRUE(rig.pumpUntil([&] { return a.client.playerList().size() == 1; }, 2000));
    const double after = std::chrono::duration<double>(std::chrono::steady_clock::now() - silentFrom).count();
    EXPECT_LT(after, 3.6);
    EXPECT_TRUE(rig.logHas("drop", "reason=silent"));
    EXPECT_TRUE(rig.logHas("leave", "why=disconnect"));
    EXPECT_EQ(rig.server.clientCount(), 1u);  // nothing of it kept
}

}  // namespace
}  // namespace rh::net::test
