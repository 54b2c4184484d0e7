// Matchmaking in one step on the server: clients that search at the same
// instant pair up, rooms the server names never clash, and the older
// separate join and create requests keep working beside it.
#include <gtest/gtest.h>

#include <set>

#include "NetRig.h"

namespace rh::net::test {
namespace {

// Room for two players; the third value keeps the room open, so a search can fill it. Tests that
// need a room nobody joins pass false there.
const RoomOptions kTwoPlayers{2, 0, true, true};

struct Failures : NetListener {
    int createFailed = 0;
    std::string reason;
    void onCreateRoomFailed(const std::string& r) override { ++createFailed, reason = r; }
};

// The parameter is the number of clients. It must be even, since each of them has to find exactly
// one partner.
class SimultaneousSearch : public ::testing::TestWithParam<int> {};

TEST_P(SimultaneousSearch, ClientsThatSearchInTheSameInstantAllPairUp) {
    const int searchers = GetParam();
    ServerRig rig;
    std::vector<Peer*> peers;
    // lobbyPeer() pumps until its client is in the lobby, so all of them are ready before the
    // first request. The pointers stay valid while the rig adds peers, because it holds each one
    // by unique_ptr.
    for (int i = 0; i < searchers; ++i) peers.push_back(&rig.lobbyPeer());
    // Every request is on the wire before the server reads any of them.
    for (Peer* p : peers) ASSERT_TRUE(p->client.joinOrCreateRandomRoom("SecuredRoom", kTwoPlayers));
    ASSERT_TRUE(rig.pumpUntil([&] {
        for (Peer* p : peers)
            if (!p->client.inRoom() || p->client.playerList().size() != 2) return false;
        return true;
    }));
    // Ten searchers must leave five rooms and, as partners share a name, five distinct names. A
    // clash of names would make the set smaller than the room count.
    EXPECT_EQ(rig.server.roomCount(), std::size_t(searchers / 2));
    std::set<std::string> names;
    for (Peer* p : peers) names.insert(p->client.room().name);
    EXPECT_EQ(names.size(), std::size_t(searchers / 2));
}

INSTANTIATE_TEST_SUITE_P(Pairs, SimultaneousSearch, ::testing::Values(2, 10),
                         [](const auto& info) { return std::to_string(info.param) + "Searchers"; });

TEST(JoinOrCreate, TheServerNamesRoomsWithThePrefixAndADistinctNumber) {
    ServerRig rig;
    std::set<std::string> names;
    // Earlier peers stay in their rooms, so all 20 rooms exist side by side and each name has to
    // differ from those still in use.
    for (int i = 0; i < 20; ++i) {
        Peer& p = rig.lobbyPeer();
        // Closed rooms are never joined, so each request creates a room.
        ASSERT_TRUE(p.client.joinOrCreateRandomRoom("SecuredRoom", {2, 0, false, true}));
        ASSERT_TRUE(rig.pumpUntil([&] { return p.client.inRoom(); }));
        const std::string& name = p.client.room().name;
        ASSERT_EQ(name.rfind("SecuredRoom", 0), 0u) << name;
        // The prefix is 11 bytes long, so SecuredRoom42 would leave 42. The check for an empty
        // number matters, as an empty string also passes the digit test below.
        const std::string number = name.substr(11);
        EXPECT_FALSE(number.empty());
        EXPECT_LE(name.size(), kMaxNameBytes);
        EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << name;
        EXPECT_TRUE(p.client.isMasterClient());
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 20u);
    EXPECT_TRUE(rig.logHas("room_created", "room=SecuredRoom"));
}

TEST(JoinOrCreate, ARoomCreatedTheOldWayIsJoinedAndTheOldWayFindsANewOne) {
    ServerRig rig;
    Peer& a = rig.lobbyPeer();
    a.client.createRoom("SecuredRoom42", kTwoPlayers);
    ASSERT_TRUE(rig.pumpUntil([&] { return a.client.inRoom(); }));
    Peer& b = rig.lobbyPeer();
    b.client.joinOrCreateRandomRoom("SecuredRoom", kTwoPlayers);
    ASSERT_TRUE(rig.pumpUntil([&] { return b.client.inRoom(); }));
    EXPECT_EQ(b.client.room().name, "SecuredRoom42");
    EXPECT_EQ(b.client.localActorNumber(), 2);

    // The first two clients fill SecuredRoom42, so this request has to create a room, which is
    // then the only one with a free place for the plain random join.
    Peer& c = rig.lobbyPeer();
    c.client.joinOrCreateRandomRoom("SecuredRoom", kTwoPlayers);
    ASSERT_TRUE(rig.pumpUntil([&] { return c.client.inRoom(); }));
    Peer& d = rig.lobbyPeer();
    d.client.joinRandomRoom();
    ASSERT_TRUE(rig.pumpUntil([&] { return d.client.inRoom(); }));
    EXPECT_EQ(d.client.room().name, c.client.room().name);
}

TEST(JoinOrCreate, AtTheRoomCapAnOpenRoomIsStillJoinedAndOtherwiseTheFailureIsSaid) {
    // With one room allowed, the first client creates it, the second takes its last place, and the
    // third finds neither a free place nor leave to create.
    rooms::ServerConfig cfg;
    cfg.maxRooms = 1;
    ServerRig rig(cfg);
    Peer& a = rig.lobbyPeer();
    a.client.joinOrCreateRandomRoom("SecuredRoom", kTwoPlayers);
    ASSERT_TRUE(rig.pumpUntil([&] { return a.client.inRoom(); }));
    Peer& b = rig.lobbyPeer();
    b.client.joinOrCreateRandomRoom("SecuredRoom", kTwoPlayers);
    ASSERT_TRUE(rig.pumpUntil([&] { return b.client.inRoom(); }));
    Peer& c = rig.lobbyPeer();
    Failures fc;
    c.client.addListener(&fc);
    c.client.joinOrCreateRandomRoom("SecuredRoom", kTwoPlayers);
    ASSERT_TRUE(rig.pumpUntil([&] { return fc.createFailed == 1; }));
    EXPECT_EQ(fc.reason, "room limit reached");
    EXPECT_EQ(c.client.clientState(), ClientState::JoinedLobby);
}

TEST(JoinOrCreate, APrefixUpToItsLimitIsTakenAndOneByteMoreIsNot) {
    ServerRig rig;
    Peer& a = rig.lobbyPeer();
    EXPECT_FALSE(a.client.joinOrCreateRandomRoom(std::string(kMaxRoomPrefixBytes + 1, 'R'), kTwoPlayers));
    EXPECT_FALSE(a.client.joinOrCreateRandomRoom("", kTwoPlayers));
    ASSERT_TRUE(a.client.joinOrCreateRandomRoom(std::string(kMaxRoomPrefixBytes, 'R'), {2, 0, false, true}));
    ASSERT_TRUE(rig.pumpUntil([&] { return a.client.inRoom(); }));
    // The number the server appends has to fit as well: the longest prefix plus its digits stays
    // within the name limit.
    EXPECT_LE(a.client.room().name.size(), kMaxNameBytes);

    // A raw client that sends the longer prefix anyway is dropped.
    RawPeer raw(rig.port());
    // The rig's destructor clears this list before it pumps again, so the reference is not used
    // after raw is gone.
    rig.extraPumps.push_back([&] { raw.service(); });
    ASSERT_TRUE(rig.pumpUntil([&] { return raw.connected(); }));
    raw.send(msg::hello("1.0", "Player Name"));
    ASSERT_TRUE(rig.pumpUntil([&] { return raw.received.size() >= 2; }));
    raw.send(msg::joinOrCreateRoom(std::string(kMaxRoomPrefixBytes + 1, 'R'), kTwoPlayers));
    EXPECT_TRUE(rig.pumpUntil([&] { return raw.disconnected(); }));
    EXPECT_TRUE(rig.logHas("drop", "reason=\"malformed message\""));
}

}  // namespace
}  // namespace rh::net::test
