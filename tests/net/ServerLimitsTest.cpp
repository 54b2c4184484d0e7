// The room server's limits at their edges, through a raw peer and with the
// server's clock stopped, so that each edge is exact: the message rate,
// string lengths, refused requests before a drop, the lobby idle timeout,
// the per-address connection limits, the bounded refusal log, and a
// leaving player's buffered calls.
#include <gtest/gtest.h>

#include "NetRig.h"

namespace rh::net::test {
namespace {

// A server whose clock moves only when the test says so.
struct StoppedClock {
    std::uint64_t ms = 1000000;
    rooms::ServerConfig config() {
        rooms::ServerConfig c;
        // The lambda keeps this object's address, so the clock must stay in place and outlive the
        // server that reads it. The tests declare it before the rig, so it is destroyed after it.
        c.clock = [this] { return ms; };
        return c;
    }
};

// A raw peer that has said hello and stands in the lobby when its constructor returns, ready for
// the one request under test.
struct Greeted {
    RawPeer raw;
    Greeted(ServerRig& rig, const char* ip = nullptr) : raw(rig.port(), ip) {
        // The rig keeps this lambda, which holds the object's address. A Greeted must therefore
        // not move, and must live as long as the rig is still pumped.
        rig.extraPumps.push_back([this] { raw.service(); });
        rig.pumpUntil([&] { return raw.connected(); });
        raw.send(msg::hello("1.0", "P"));
        rig.pumpUntil([&] { return raw.count(ServerMsg::JoinedLobby) == 1; });
    }
};

// One row for every suite here. The amount is a number of messages, bytes, refused requests or
// milliseconds, depending on the suite; dropped says whether the server should have cut the peer
// off after it.
struct EdgeCase {
    const char* name;
    int amount;
    bool dropped;
};
// GoogleTest finds this by the argument's type and prints the row's name in failures instead of
// the raw bytes of the struct.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }
// GoogleTest accepts only letters, digits and underscores here, and no name twice in a suite, so
// row names have no spaces.
std::string caseName(const ::testing::TestParamInfo<EdgeCase>& info) { return info.param.name; }

class MessageRate : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(MessageRate, TheBurstIsTakenWholeAndOneMessageMoreDropsTheSender) {
    // While this clock stands still no time passes for the server, so no allowance can come back
    // between two messages and the count alone decides.
    StoppedClock clock;
    ServerRig rig(clock.config());
    Greeted g(rig);  // the handshake is the first message of the burst
    // Counting starts at 1 because the hello has been spent already. With an amount of 5, k runs
    // from 1 to 4, and four names plus the hello make 5.
    for (int k = 1; k < GetParam().amount; ++k) g.raw.send(msg::setPlayerName("P"));
    // A fixed wait, since the row that is not dropped gives no event to wait for.
    rig.pumpFor(300);
    EXPECT_EQ(g.raw.disconnected(), GetParam().dropped);
    // The log is checked both ways, so a peer lost for some other reason does not pass for one
    // dropped by the rate.
    EXPECT_EQ(rig.logHas("drop", "reason=\"message rate\""), GetParam().dropped);
}

INSTANTIATE_TEST_SUITE_P(Edges, MessageRate,
                         ::testing::Values(EdgeCase{"WholeBurst", int(kRateBurst), false},
                                           EdgeCase{"OneMore", int(kRateBurst) + 1, true}),
                         caseName);

class StringLength : public ::testing::TestWithParam<EdgeCase> {};

// A stream of one string value, written by hand: the game's own writer cuts
// strings to the limit.
Bytes streamOfString(std::size_t length) {
    // The order must match what the server reads: the message kind, the view's id, the number of
    // values, then for each value its type tag and content.
    ByteWriter w;
    w.u8(std::uint8_t(ClientMsg::Stream));
    w.i32(1);
    w.u8(1);
    w.u8(std::uint8_t(ValueType::String));
    w.str(std::string(length, 's'));
    return w.take();
}

TEST_P(StringLength, AStringValueAtItsLimitIsTakenAndOneByteMoreDropsTheSender) {
    ServerRig rig;
    Greeted g(rig);
    g.raw.send(msg::createRoom("R", {2, 0, true, true}));
    // Owning view 1 first makes the stream one that this peer may send, which leaves the string's
    // length as the only thing in question.
    g.raw.send(msg::requestOwnership(1));
    rig.pumpUntil([&] { return g.raw.count(ServerMsg::Ownership) == 1; });
    g.raw.send(streamOfString(std::size_t(GetParam().amount)), kStreamChannel, false);
    rig.pumpFor(150);
    EXPECT_EQ(g.raw.disconnected(), GetParam().dropped);
}

INSTANTIATE_TEST_SUITE_P(Edges, StringLength,
                         ::testing::Values(EdgeCase{"AtTheLimit", int(kMaxStringValueBytes), false},
                                           EdgeCase{"OneByteMore", int(kMaxStringValueBytes) + 1, true}),
                         caseName);

class NameLength : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(NameLength, ANameAtItsLimitIsTakenAndOneByteMoreDropsTheSender) {
    ServerRig rig;
    Greeted g(rig);
    // The name goes through the ordinary message builder. The longer row works only as long as
    // that builder passes the extra byte on instead of cutting it.
    g.raw.send(msg::setPlayerName(std::string(std::size_t(GetParam().amount), 'n')));
    rig.pumpFor(150);
    EXPECT_EQ(g.raw.disconnected(), GetParam().dropped);
}

INSTANTIATE_TEST_SUITE_P(Edges, NameLength,
                         ::testing::Values(EdgeCase{"AtTheLimit", int(kMaxNameBytes), false},
                                           EdgeCase{"OneByteMore", int(kMaxNameBytes) + 1, true}),
                         caseName);

class RefusedRequests : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(RefusedRequests, AClientIsDroppedAtItsLimitOfRefusedRequestsAndNotBefore) {
    ServerRig rig;
    // The room must have its master before the raw peer enters. Were the raw peer the first one
    // in, it would be master itself and its setRoomFlags calls would be allowed.
    Peer& master = rig.lobbyPeer();
    master.client.createRoom("R", {2, 0, true, true});
    rig.pumpUntil([&] { return master.client.inRoom(); });
    Greeted g(rig);
    g.raw.send(msg::joinRandom());
    rig.pumpUntil([&] { return g.raw.count(ServerMsg::JoinedRoom) == 1; });
    // Half master requests, half calls by a name no view lists.
    for (int k = 0; k < GetParam().amount; ++k)
        g.raw.send(k % 2 ? msg::setRoomFlags(false, false) : msg::rpc(1, RpcTarget::All, "Nope", {}));
    rig.pumpFor(200);
    EXPECT_EQ(g.raw.disconnected(), GetParam().dropped);
    EXPECT_EQ(rig.logHas("drop", "reason=\"refused requests\""), GetParam().dropped);
    // The refused calls asked for a closed room, so a room still open shows that they were not
    // carried out as well as counted.
    EXPECT_TRUE(master.client.roomOptions().open);
}

// Here the limit itself is already too much, unlike the message rate, where the full burst is
// taken: with a limit of 20, 19 refusals are borne and the 20th drops the client.
INSTANTIATE_TEST_SUITE_P(
    Edges, RefusedRequests,
    ::testing::Values(EdgeCase{"OneBelowTheLimit", int(rooms::ServerConfig{}.maxRefusedRequests) - 1, false},
                      EdgeCase{"AtTheLimit", int(rooms::ServerConfig{}.maxRefusedRequests), true}),
    caseName);

class LobbyIdle : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(LobbyIdle, AGreetedClientWithoutARoomIsDroppedWhenItsIdleTimeIsUp) {
    StoppedClock clock;
    ServerRig rig(clock.config());
    Greeted idler(rig);
    Greeted player(rig);
    player.raw.send(msg::createRoom("R", {2, 0, true, true}));
    rig.pumpUntil([&] { return player.raw.count(ServerMsg::JoinedRoom) == 1; });
    // Both peers are in place before the clock makes its single jump. One millisecond short of the
    // timeout keeps the idler, and exactly the timeout drops it.
    clock.ms += std::uint64_t(GetParam().amount);
    rig.pumpFor(150);
    EXPECT_EQ(idler.raw.disconnected(), GetParam().dropped);
    EXPECT_FALSE(player.raw.disconnected());  // waiting in a room is not idling
}

INSTANTIATE_TEST_SUITE_P(
    Edges, LobbyIdle,
    ::testing::Values(EdgeCase{"JustInside", int(rooms::ServerConfig{}.lobbyIdleMs) - 1, false},
                      EdgeCase{"AtTheTimeout", int(rooms::ServerConfig{}.lobbyIdleMs), true}),
    caseName);

TEST(AddressGuard, AQuietAddressGetsItsBurstThenTheRefillRate) {
    rooms::AddressLimits limits;
    rooms::AddressGuard guard(limits);
    // Stands for the number of connections the address already holds. Zero keeps the connection
    // cap out of this test.
    const auto none = [] { return std::size_t(0); };
    std::uint64_t t = 5000;
    for (int k = 0; k < int(limits.connectBurst); ++k)
        EXPECT_EQ(guard.admit("10.0.0.1", t, none), rooms::AddressGuard::Verdict::Admit) << k;
    EXPECT_EQ(guard.admit("10.0.0.1", t, none), rooms::AddressGuard::Verdict::TooFast);
    // Another address has a bucket of its own; the exempt one has none.
    EXPECT_EQ(guard.admit("10.0.0.2", t, none), rooms::AddressGuard::Verdict::Admit);
    for (int k = 0; k < 50; ++k)
        EXPECT_EQ(guard.admit("127.0.0.1", t, none), rooms::AddressGuard::Verdict::Admit);
    // One token comes back after 1 / rate seconds, not a millisecond sooner.
    const auto refill = std::uint64_t(1000.0 / limits.connectsPerSecond);
    // This refused attempt must not use up the part of a token gathered so far, or the attempt one
    // millisecond later would fail too.
    EXPECT_EQ(guard.admit("10.0.0.1", t + refill - 1, none), rooms::AddressGuard::Verdict::TooFast);
    EXPECT_EQ(guard.admit("10.0.0.1", t + refill, none), rooms::AddressGuard::Verdict::Admit);
    // Buckets that have refilled are forgotten.
    guard.prune(t + 100000);
    EXPECT_EQ(guard.tracked(), 0u);
}

TEST(AddressGuard, AnAddressHoldsItsLimitOfConnectionsAndNotOneMore) {
    rooms::AddressLimits limits;
    rooms::AddressGuard guard(limits);
    const std::size_t cap = limits.connectionsPerAddress;
    // The count is what the address holds before the new connection, so cap - 1 leaves room for
    // one more and cap leaves none.
    EXPECT_EQ(guard.admit("10.0.0.1", 0, [&] { return cap - 1; }), rooms::AddressGuard::Verdict::Admit);
    EXPECT_EQ(guard.admit("10.0.0.1", 0, [&] { return cap; }), rooms::AddressGuard::Verdict::TooMany);
}

TEST(AddressGuard, ConnectionsFromOneRemoteAddressStopAtTheLimitOnTheWire) {
    rooms::ServerConfig cfg;
    cfg.addressLimits.connectBurst = 100;  // the connection cap, not the rate, is under test
    ServerRig rig(cfg);
    std::vector<std::unique_ptr<RawPeer>> raws;
    for (std::size_t k = 0; k < cfg.addressLimits.connectionsPerAddress + 3; ++k) {
        raws.push_back(std::make_unique<RawPeer>(rig.port(), "127.0.0.9"));
        // The lambda takes the peer's own address, which stays the same when the vector grows and
        // moves its pointers.
        RawPeer* r = raws.back().get();
        rig.extraPumps.push_back([r] { r->service(); });
    }
    rig.pumpFor(400);
    std::size_t in = 0;
    for (auto& r : raws) in += r->connected() ? 1 : 0;
    // Counted at both ends: the peers that think they are connected, and below the clients the
    // server holds.
    EXPECT_EQ(in, cfg.addressLimits.connectionsPerAddress);
    EXPECT_EQ(rig.server.clientCount(), cfg.addressLimits.connectionsPerAddress);
    EXPECT_TRUE(rig.logHas("refuse", "kind=address_connections"));
    // 127.0.0.1 is exempt: an honest copy on this machine still gets in.
    Peer& local = rig.lobbyPeer();
    EXPECT_EQ(local.client.clientState(), ClientState::JoinedLobby);
}

TEST(RefusalLog, AKindLogsItsLinesPerSecondThenOneSummaryOfTheRest) {
    std::vector<std::string> lines;
    rooms::ServerLog log([&](const std::string& l) { lines.push_back(l); });
    rooms::RefusalLog refusals(log);
    for (int k = 0; k < rooms::kRefusalLinesPerSecond + 7; ++k)
        refusals.write(10000, rooms::Refusal::ConnectRate, {{"addr", "10.0.0.1"}});
    refusals.write(10000, rooms::Refusal::NotMaster, {});  // another kind has lines of its own
    // The lines of the first kind up to its limit, plus the one NotMaster line; the seven extra
    // writes add none.
    EXPECT_EQ(lines.size(), std::size_t(rooms::kRefusalLinesPerSecond) + 1);
    // The second that began at 10000 is still running at 10999, so nothing is summed up yet. At
    // 11000 it is over.
    refusals.flush(10999);
    EXPECT_EQ(lines.size(), std::size_t(rooms::kRefusalLinesPerSecond) + 1);
    refusals.flush(11000);
    // Only one line is added, because NotMaster had nothing held back and gets no summary.
    ASSERT_EQ(lines.size(), std::size_t(rooms::kRefusalLinesPerSecond) + 2);
    EXPECT_NE(lines.back().find("event=refuse_suppressed kind=connect_rate count=7"), std::string::npos);
    // The total also counts the refusals that were never logged one by one.
    EXPECT_EQ(refusals.count(rooms::Refusal::ConnectRate), std::uint64_t(rooms::kRefusalLinesPerSecond + 7));
}

TEST(BufferedCalls, APlayerWhoLeavesTakesItsBufferedCallsAlong) {
    ServerRig rig;
    Peer& stays = rig.lobbyPeer();
    stays.client.createRoom("R", {2, 0, true, true});
    rig.pumpUntil([&] { return stays.client.inRoom(); });
    stays.client.rpc(1, RpcTarget::AllBuffered, "Hit", {1.0f});
    auto leaver = std::make_unique<Greeted>(rig);
    leaver->raw.send(msg::joinRandom());
    rig.pumpUntil([&] { return leaver->raw.count(ServerMsg::JoinedRoom) == 1; });
    leaver->raw.send(msg::rpc(2, RpcTarget::AllBuffered, "Hit", {2.0f}));
    // The two are the buffered call of the player who stays, delivered on joining, and the
    // leaver's own, sent back by the server. Waiting for both proves that the server had the
    // second call before its sender leaves.
    rig.pumpUntil([&] { return leaver->raw.count(ServerMsg::Rpc) == 2; });
    leaver->raw.send(msg::leaveRoom(false));
    rig.pumpUntil([&] { return stays.client.playerList().size() == 1; });

    // Whoever joins now hears the call of the player who stayed, only.
    Greeted late(rig);
    late.raw.send(msg::joinRandom());
    rig.pumpUntil([&] { return late.raw.count(ServerMsg::JoinedRoom) == 1; });
    // Gives a second call, wrongly kept, the time to arrive before the count is taken.
    rig.pumpFor(50);
    EXPECT_EQ(late.raw.count(ServerMsg::Rpc), 1);
    for (const Bytes& m : late.raw.received)
        if (!m.empty() && m[0] == std::uint8_t(ServerMsg::Rpc)) {
            // After the kind byte comes the caller's actor number, which tells whose call was
            // kept.
            ByteReader r(m);
            r.u8();
            EXPECT_EQ(r.i32(), stays.client.localActorNumber());
        }
}

}  // namespace
}  // namespace rh::net::test
