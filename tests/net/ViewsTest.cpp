// Network views through the room server: ownership and its refusal,
// buffered remote calls reaching a player who joins later, the typed stream
// and its type check, and streams forged by a player who does not own the view.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "NetRig.h"
#include "platform/core/Log.h"

namespace rh::net::test {
namespace {

nlohmann::json probe(int viewId, std::vector<std::string> calls = {"Hit"}) {
    return {{"id", std::string("p").append(std::to_string(viewId))},
            {"name", std::string("Probe").append(std::to_string(viewId))},
            {"components",
             {{{"type", "NetworkView"}, {"fields", {{"viewID", viewId}, {"RemoteCalls", calls}}}},
              {{"type", "StreamProbe"}}}}};
}

// Two players in one room, each with the same two views.
struct Duo {
    ServerRig rig;
    Peer& a;
    Peer& b;
    StreamProbe* a1;
    StreamProbe* a2;
    StreamProbe* b1;
    StreamProbe* b2;
    Duo() : a(rig.lobbyPeer()), b(rig.lobbyPeer()) {
        a1 = a.add(probe(1))->getComponent<StreamProbe>();
        a2 = a.add(probe(2))->getComponent<StreamProbe>();
        b1 = b.add(probe(1))->getComponent<StreamProbe>();
        b2 = b.add(probe(2))->getComponent<StreamProbe>();
        a.client.createRoom("Duo", {2, 0, true, true});
        rig.pumpUntil([&] { return a.client.inRoom(); });
        b.client.joinRandomRoom();
        rig.pumpUntil([&] { return b.client.inRoom() && a.client.playerList().size() == 2; });
    }
    NetworkView* viewOf(StreamProbe* p) { return p->getComponent<NetworkView>(); }
};

TEST(Views, OwnershipIsGrantedAndASecondClaimOnAnOwnedViewIsRefused) {
    Duo d;
    d.viewOf(d.a1)->RequestOwnership();
    EXPECT_TRUE(d.viewOf(d.a1)->isMine());  // taken at once where nobody holds it
    ASSERT_TRUE(d.rig.pumpUntil([&] { return d.viewOf(d.b1)->ownerActorNr() == 1; }));
    d.viewOf(d.b1)->RequestOwnership();
    ASSERT_TRUE(d.rig.pumpUntil([&] { return d.rig.logHas("refuse", "reason=\"view owned\""); }));
    d.rig.pumpFor(30);
    EXPECT_FALSE(d.viewOf(d.b1)->isMine());
    EXPECT_EQ(d.viewOf(d.b1)->ownerActorNr(), 1);
    EXPECT_TRUE(d.viewOf(d.a1)->isMine());
    // Once the owner has left, the view can be taken.
    d.a.client.leaveRoom(false);
    ASSERT_TRUE(d.rig.pumpUntil([&] { return d.b.client.playerList().size() == 1; }));
    d.viewOf(d.b1)->RequestOwnership();
    ASSERT_TRUE(d.rig.pumpUntil([&] { return d.viewOf(d.b1)->isMine(); }));
}

TEST(Views, StreamsCarryTheOwnersValuesToTheOtherPlayerOnly) {
    Duo d;
    d.viewOf(d.a1)->RequestOwnership();
    d.a1->f = 42.5f, d.a1->b = true, d.a1->i = -7, d.a1->v = {1, 2, 3};
    ASSERT_TRUE(d.rig.pumpUntil([&] { return d.b1->reads > 0; }));
    EXPECT_EQ(d.b1->f, 42.5f);
    EXPECT_TRUE(d.b1->b);
    EXPECT_EQ(d.b1->i, -7);
    EXPECT_EQ(d.b1->v, glm::vec3(1, 2, 3));
    EXPECT_EQ(d.a1->reads, 0);  // the owner never reads its own stream
    EXPECT_EQ(d.b2->reads, 0);
}

TEST(Views, TheReaderStopsAtTheFirstValueOfAnotherType) {
    Duo d;
    d.viewOf(d.a1)->RequestOwnership();
    d.a1->f = 3.0f, d.a1->b = true, d.a1->i = 9, d.a1->v = {4, 5, 6};
    d.a1->writeWrongType = true;  // a bool where the int belongs
    ASSERT_TRUE(d.rig.pumpUntil([&] { return d.b1->reads > 0; }));
    EXPECT_EQ(d.b1->f, 3.0f);  // before the mismatch: applied
    EXPECT_TRUE(d.b1->b);
    EXPECT_EQ(d.b1->i, 0);  // the mismatch and all after it: dropped
    EXPECT_EQ(d.b1->v, glm::vec3(0.0f));
    EXPECT_EQ(d.b1->lastPosition, 2);
}

TEST(Views, AForgedStreamFromAPlayerWhoDoesNotOwnTheViewIsDropped) {
    ServerRig rig;
    Peer& a = rig.lobbyPeer();
    Peer& b = rig.lobbyPeer();
    StreamProbe* a1 = a.add(probe(1))->getComponent<StreamProbe>();
    StreamProbe* b1 = b.add(probe(1))->getComponent<StreamProbe>();
    a.client.createRoom("Three", {3, 0, true, true});
    ASSERT_TRUE(rig.pumpUntil([&] { return a.client.inRoom(); }));
    b.client.joinRandomRoom();
    ASSERT_TRUE(rig.pumpUntil([&] { return b.client.inRoom(); }));
    b1->getComponent<NetworkView>()->RequestOwnership();
    ASSERT_TRUE(rig.pumpUntil([&] { return a1->getComponent<NetworkView>()->ownerActorNr() == 2; }));
    // A third player of the room speaks for b's view, straight onto the wire.
    RawPeer raw(rig.port());
    rig.extraPumps.push_back([&] { raw.service(); });
    ASSERT_TRUE(rig.pumpUntil([&] { return raw.connected(); }));
    raw.send(msg::hello("1.0", "Player Name"));
    raw.send(msg::joinRandom());
    ASSERT_TRUE(rig.pumpUntil([&] { return a.client.playerList().size() == 3; }));
    a1->reads = 0;
    b1->f = 1.0f;
    rig.pumpFor(20);
    const int honest = a1->reads;
    for (int k = 0; k < 20; ++k)
        raw.send(msg::stream(1, {1000.0f, true, std::int32_t(5), Vec3{9, 9, 9}}), kStreamChannel, false);
    rig.pumpFor(100);
    EXPECT_GE(rig.server.stats().forgedStreams, 20u);
    EXPECT_NE(a1->f, 1000.0f);
    EXPECT_GE(a1->reads, honest);
    EXPECT_TRUE(rig.logHas("refuse", "reason=\"stream from non-owner\""));
    EXPECT_FALSE(raw.disconnected());  // a stale stream is not a crime: only dropped
}

TEST(Views, BufferedCallsReachAPlayerWhoJoinsLaterAndUnbufferedOnesDoNot) {
    ServerRig rig;
    Peer& a = rig.lobbyPeer();
    StreamProbe* a1 = a.add(probe(1))->getComponent<StreamProbe>();
    a.client.createRoom("Late", {2, 0, true, true});
    ASSERT_TRUE(rig.pumpUntil([&] { return a.client.inRoom(); }));
    a1->getComponent<NetworkView>()->RPC("Hit", RpcTarget::AllBuffered, {2.5f});
    a1->getComponent<NetworkView>()->RPC("Hit", RpcTarget::Others, {100.0f});
    // All includes the sender, by way of the server.
    ASSERT_TRUE(rig.pumpUntil([&] { return a1->calls == 1; }));
    EXPECT_EQ(a1->f, -2.5f);

    Peer& b = rig.lobbyPeer();
    StreamProbe* b1 = b.add(probe(1))->getComponent<StreamProbe>();
    b.client.joinRandomRoom();
    ASSERT_TRUE(rig.pumpUntil([&] { return b1->calls == 1; }));
    rig.pumpFor(50);
    EXPECT_EQ(b1->calls, 1);
    EXPECT_EQ(b1->f, -2.5f);
}

TEST(Views, CallsNotAcceptedByTheViewOrWithTheWrongArgumentTypeDoNothing) {
    Duo d;
    LogCapture logs;
    d.a.client.rpc(1, RpcTarget::Others, "Secret", {});  // the server's rules allow it, the view does not
    d.a.client.rpc(1, RpcTarget::Others, "Hit",
                   {std::int32_t(3)});  // an int for a float: the server refuses it
    d.a.client.rpc(1, RpcTarget::Others, "Hit", {1.5f});
    ASSERT_TRUE(d.rig.pumpUntil([&] { return d.b1->calls > 0; }));
    d.rig.pumpFor(30);
    EXPECT_EQ(d.b1->calls, 1);
    EXPECT_EQ(d.b1->f, -1.5f);
    EXPECT_TRUE(logs.contains("is not accepted by its view"));
    EXPECT_TRUE(d.rig.logHas("refuse", "reason=\"wrong argument types\""));
}

}  // namespace
}  // namespace rh::net::test
