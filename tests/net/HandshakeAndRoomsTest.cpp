// The lobby and rooms through a real room server on loopback: the versioned
// handshake, random join and room creation, the player list, the room
// master and its hand-over, the caps.
#include <gtest/gtest.h>

#include "../RowName.h"
#include "NetRig.h"

namespace rh::net::test {
namespace {

struct Refusal {
    const char* what;
    std::uint16_t protocol;
    const char* gameVersion;
    const char* reasonHas;  // empty: accepted
};
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.what; }

class Handshake : public ::testing::TestWithParam<Refusal> {};

// Uses a RawPeer because the hello must carry a chosen protocol number, while the client's connect
// call takes only a game version. The type byte of the first reply decides the case.
TEST_P(Handshake, RefusesAnotherProtocolOrGameVersionWithAReason) {
    const Refusal& c = GetParam();
    ServerRig rig;
    RawPeer raw(rig.port());
    rig.extraPumps.push_back([&] { raw.service(); });
    ASSERT_TRUE(rig.pumpUntil([&] { return raw.connected(); }));
    raw.send(msg::hello(c.gameVersion, "Player Name", c.protocol));
    ASSERT_TRUE(rig.pumpUntil([&] { return !raw.received.empty(); }));
    // The reader moves through the message in order, so the type byte has to be taken before the
    // reason string that follows it.
    ByteReader r(raw.received[0]);
    const auto type = ServerMsg(r.u8());
    if (std::string(c.reasonHas).empty()) {
        EXPECT_EQ(type, ServerMsg::Welcome) << c.what;
        return;
    }
    ASSERT_EQ(type, ServerMsg::Refused) << c.what;
    EXPECT_NE(r.str(256).find(c.reasonHas), std::string::npos) << c.what;
    EXPECT_TRUE(rig.pumpUntil([&] { return raw.disconnected(); })) << c.what;
    EXPECT_TRUE(rig.logHas("refuse"));
}

INSTANTIATE_TEST_SUITE_P(
    Versions, Handshake,
    ::testing::Values(Refusal{"same versions", kProtocolVersion, "1.0", ""},
                      Refusal{"next protocol", kProtocolVersion + 1, "1.0",
                              "protocol version 3 is not supported; this server speaks 2"},
                      Refusal{"older protocol", kProtocolVersion - 1, "1.0",
                              "protocol version 1 is not supported; this server speaks 2: update the game"},
                      Refusal{"other game version", kProtocolVersion, "1.1", "game version 1.1"}),
    ::rh::test::RowName{});

// The connection ends as Disconnected while the client state stays Refused, which is how a refusal
// can be told from an ordinary lost connection.
TEST(Handshake, ClientShowsTheRefusalAndStaysOutOfTheLobby) {
    ServerRig rig;
    Peer& p = rig.peer();
    p.client.connectUsingSettings("0.9");
    ASSERT_TRUE(rig.pumpUntil([&] { return p.client.connectionState() == ConnectionState::Disconnected; }));
    EXPECT_EQ(p.client.clientState(), ClientState::Refused);
    EXPECT_STREQ(p.client.clientStateName(), "Refused");
    EXPECT_NE(p.client.lastError().find("does not match the server's 1.0"), std::string::npos);
    EXPECT_FALSE(p.client.connected());
}

struct LobbyEvents : NetListener {
    int lobby = 0, randomFailed = 0, joined = 0, createFailed = 0, masterSwitched = 0;
    // Both failure callbacks write here, so it holds the latest reason of either kind. The tests
    // wait for the matching counter before reading it.
    std::string lastReason;
    void onJoinedLobby() override { ++lobby; }
    void onJoinRandomFailed(const std::string& r) override { ++randomFailed, lastReason = r; }
    void onCreateRoomFailed(const std::string& r) override { ++createFailed, lastReason = r; }
    void onJoinedRoom() override { ++joined; }
    void onMasterClientSwitched(std::int32_t) override { ++masterSwitched; }
};

TEST(Rooms, RandomJoinFailsWithNoRoomThenCreateAndASecondPlayerFindsIt) {
    ServerRig rig;
    Peer& a = rig.lobbyPeer();
    LobbyEvents ea;
    a.client.addListener(&ea);
    // A true result doesn't mean a room was found: the failure still arrives later through the
    // listener.
    ASSERT_TRUE(a.client.joinRandomRoom());
    ASSERT_TRUE(rig.pumpUntil([&] { return ea.randomFailed == 1; }));
    EXPECT_EQ(ea.lastReason, "no open room");
    ASSERT_TRUE(a.client.createRoom("SecuredRoom42", {2, 0, true, true}));
    ASSERT_TRUE(rig.pumpUntil([&] { return a.client.inRoom(); }));
    EXPECT_EQ(ea.joined, 1);
    EXPECT_TRUE(a.client.isMasterClient());
    EXPECT_EQ(a.client.localActorNumber(), 1);
    EXPECT_EQ(a.client.room().name, "SecuredRoom42");
    EXPECT_EQ(a.client.room().serverAddress, "127.0.0.1:" + std::to_string(rig.port()));

    Peer& b = rig.lobbyPeer();
    b.client.joinRandomRoom();
    // Waits on both ends, because b being in the room doesn't show that a has heard of it yet.
    ASSERT_TRUE(rig.pumpUntil([&] { return b.client.inRoom() && a.client.playerList().size() == 2; }));
    EXPECT_EQ(b.client.localActorNumber(), 2);
    EXPECT_FALSE(b.client.isMasterClient());
    EXPECT_EQ(b.client.masterActorNumber(), 1);
    ASSERT_EQ(b.client.playerList().size(), 2u);
    EXPECT_EQ(b.client.playerList()[0].actorNumber, 1);
    EXPECT_EQ(b.client.playerList()[1].actorNumber, 2);
    EXPECT_TRUE(b.client.playerList()[1].isLocal);
    EXPECT_TRUE(rig.logHas("join", "room=SecuredRoom42 actor=2 players=2"));

    // Full: a third player finds no room.
    Peer& c = rig.lobbyPeer();
    LobbyEvents ec;
    c.client.addListener(&ec);
    c.client.joinRandomRoom();
    ASSERT_TRUE(rig.pumpUntil([&] { return ec.randomFailed == 1; }));
}

TEST(Rooms, ClosedOrHiddenRoomsAreNotFoundAndOnlyTheMasterClosesThem) {
    ServerRig rig;
    Peer& a = rig.lobbyPeer();
    a.client.createRoom("Room1", {4, 0, true, true});
    ASSERT_TRUE(rig.pumpUntil([&] { return a.client.inRoom(); }));
    Peer& b = rig.lobbyPeer();
    b.client.joinRandomRoom();
    ASSERT_TRUE(rig.pumpUntil([&] { return b.client.inRoom(); }));
    // Not the master: nothing changes.
    b.client.setRoomOpen(false);
    // A request that must change nothing gives no event to wait for, so this pumps for a fixed
    // time and then looks at the master's copy of the options.
    rig.pumpFor(50);
    EXPECT_TRUE(a.client.roomOptions().open);
    a.client.setRoomOpen(false);
    a.client.setRoomVisible(false);
    // Waiting on b's copy proves that the change has passed through the server, so c's request
    // below meets a room already closed and hidden. With two of four places taken, a full room
    // can't be the cause of c's failure.
    ASSERT_TRUE(
        rig.pumpUntil([&] { return !b.client.roomOptions().open && !b.client.roomOptions().visible; }));
    Peer& c = rig.lobbyPeer();
    LobbyEvents ec;
    c.client.addListener(&ec);
    c.client.joinRandomRoom();
    ASSERT_TRUE(rig.pumpUntil([&] { return ec.randomFailed == 1; }));
}

TEST(Rooms, ATakenNameFailsAndTheRoomCapHolds) {
    rooms::ServerConfig cfg;
    // "Same" takes one of the two slots, the rejected duplicate takes none and "Second" takes the
    // other, so "Third" is the first one over the cap.
    cfg.maxRooms = 2;
    ServerRig rig(cfg);
    Peer& a = rig.lobbyPeer();
    a.client.createRoom("Same", {2, 0, true, true});
    ASSERT_TRUE(rig.pumpUntil([&] { return a.client.inRoom(); }));
    Peer& b = rig.lobbyPeer();
    LobbyEvents eb;
    b.client.addListener(&eb);
    b.client.createRoom("Same", {2, 0, true, true});
    ASSERT_TRUE(rig.pumpUntil([&] { return eb.createFailed == 1; }));
    EXPECT_EQ(eb.lastReason, "room name taken");
    b.client.createRoom("Second", {2, 0, true, true});
    ASSERT_TRUE(rig.pumpUntil([&] { return b.client.inRoom(); }));
    // At the cap: the third room is refused.
    Peer& c = rig.lobbyPeer();
    LobbyEvents ec;
    c.client.addListener(&ec);
    c.client.createRoom("Third", {2, 0, true, true});
    ASSERT_TRUE(rig.pumpUntil([&] { return ec.createFailed == 1; }));
    EXPECT_EQ(ec.lastReason, "room limit reached");
}

struct SizeCase {
    int maxPlayers;
    bool accepted;
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << "max_" << c.maxPlayers << "_players"; }
class RoomSize : public ::testing::TestWithParam<SizeCase> {};
TEST_P(RoomSize, RoomSizeRunsFromOneToSixteen) {
    ServerRig rig;
    Peer& a = rig.lobbyPeer();
    LobbyEvents ea;
    a.client.addListener(&ea);
    a.client.createRoom("R", {std::uint8_t(GetParam().maxPlayers), 0, true, true});
    ASSERT_TRUE(rig.pumpUntil([&] { return ea.createFailed + ea.joined == 1; }));
    EXPECT_EQ(ea.joined == 1, GetParam().accepted);
}
INSTANTIATE_TEST_SUITE_P(Edges, RoomSize,
                         ::testing::Values(SizeCase{0, false}, SizeCase{1, true}, SizeCase{16, true},
                                           SizeCase{17, false}),
                         ::rh::test::RowName{});

TEST(Rooms, TheClientCapRefusesTheNextClientWithAReason) {
    rooms::ServerConfig cfg;
    cfg.maxClients = 2;
    ServerRig rig(cfg);
    // The returned reference isn't needed; this client is here to take the first of the two
    // places.
    rig.lobbyPeer();
    Peer& second = rig.lobbyPeer();
    EXPECT_TRUE(second.client.connected());
    // Connected by hand because this client is refused and so can't be handed back ready for the
    // lobby as lobbyPeer() does.
    Peer& third = rig.peer();
    third.client.connectUsingSettings("1.0");
    ASSERT_TRUE(
        rig.pumpUntil([&] { return third.client.connectionState() == ConnectionState::Disconnected; }));
    EXPECT_EQ(third.client.lastError(), "server full");
}

TEST(Rooms, TheMasterIsHandedOnWhenItLeavesAndTheLastOneOutClosesTheRoom) {
    ServerRig rig;
    Peer& a = rig.lobbyPeer();
    a.client.createRoom("Handover", {3, 0, true, true});
    ASSERT_TRUE(rig.pumpUntil([&] { return a.client.inRoom(); }));
    Peer& b = rig.lobbyPeer();
    b.client.joinRandomRoom();
    Peer& c = rig.lobbyPeer();
    // b must be in before c asks, so that b is actor 2 and c is actor 3. If c got in first, it
    // would hold number 2 and the hand-over checks below would be looking at the wrong client.
    ASSERT_TRUE(rig.pumpUntil([&] { return b.client.inRoom(); }));
    c.client.joinRandomRoom();
    ASSERT_TRUE(rig.pumpUntil([&] { return c.client.inRoom() && b.client.playerList().size() == 3; }));
    // Added only after all three have joined, so its counters cover nothing but what follows a's
    // leaving.
    LobbyEvents eb;
    b.client.addListener(&eb);
    a.client.leaveRoom(true);
    ASSERT_TRUE(rig.pumpUntil([&] { return b.client.isMasterClient(); }));
    EXPECT_EQ(eb.masterSwitched, 1);
    EXPECT_EQ(c.client.masterActorNumber(), 2);
    EXPECT_EQ(b.client.playerList().size(), 2u);
    EXPECT_TRUE(rig.logHas("master", "room=Handover actor=2"));
    // The master's connection drops: the hand-over happens too.
    b.client.disconnect();
    ASSERT_TRUE(rig.pumpUntil([&] { return c.client.isMasterClient(); }));
    c.client.leaveRoom(false);
    // c stays connected and only leaves the room, so the count reaches zero because the room is
    // empty.
    ASSERT_TRUE(rig.pumpUntil([&] { return rig.server.roomCount() == 0; }));
    EXPECT_TRUE(rig.logHas("room_closed", "room=Handover"));
}

}  // namespace
}  // namespace rh::net::test
