// A hostile client against the room server, written with ENet against the
// wire format, under the game's own room rules: each attack is refused,
// counted and logged, while an honest match in another room plays on to a
// knockout that both of its players agree on.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "NetRig.h"

namespace rh::net::test {
namespace {

nlohmann::json fighter(int viewId) {
    return {{"id", "f" + std::to_string(viewId)},
            {"name", "Fighter" + std::to_string(viewId)},
            {"components",
             {{{"type", "NetworkView"},
               {"fields", {{"viewID", viewId}, {"RemoteCalls", {"SetName", "TakeDamage", "TakeStamina"}}}}},
              {{"type", "FighterProbe"}}}}};
}

rooms::ServerConfig hostileConfig() {
    rooms::ServerConfig c;
    c.rules = gameRules();
    c.addressLimits.exempt.clear();  // the honest players' 127.0.0.1 counts like any other address
    c.lobbyIdleMs = 800;
    return c;
}

// One device of a match: its fighters on views 1 and 2.
struct Side {
    Peer& peer;
    FighterProbe* f1;
    FighterProbe* f2;
    explicit Side(Peer& p)
        : peer(p),
          f1(p.add(fighter(1))->getComponent<FighterProbe>()),
          f2(p.add(fighter(2))->getComponent<FighterProbe>()) {}
    NetworkView* view(int id) { return (id == 1 ? f1 : f2)->getComponent<NetworkView>(); }
    bool sawDamage(float d) const {
        for (auto* f : {f1, f2})
            if (std::find(f->damages.begin(), f->damages.end(), d) != f->damages.end()) return true;
        return false;
    }
};

struct Arena {
    ServerRig rig{hostileConfig()};
    Side a{rig.lobbyPeer()}, b{rig.lobbyPeer()}, victim{rig.lobbyPeer()};
    int pumps = 0;

    Arena() {
        a.peer.client.createRoom("Honest", {2, 0, true, true});
        rig.pumpUntil([&] { return a.peer.client.inRoom(); });
        b.peer.client.joinRandomRoom();
        rig.pumpUntil([&] { return b.peer.client.inRoom(); });
        a.view(1)->RequestOwnership();
        b.view(2)->RequestOwnership();
        victim.peer.client.createRoom("Victim", {2, 0, true, true});
        rig.pumpUntil([&] { return victim.peer.client.inRoom(); });
        victim.view(1)->RequestOwnership();
        rig.pumpUntil([&] { return a.view(2)->ownerActorNr() == 2 && b.view(1)->ownerActorNr() == 1; });
        // The honest match: blows both ways, a few pumps apart, until a knockout.
        rig.extraPumps.push_back([this] {
            if (++pumps % 4 != 0 || over()) return;
            a.view(2)->RPC("TakeDamage", RpcTarget::All, {7.0f});
            b.view(1)->RPC("TakeDamage", RpcTarget::All, {5.0f});
        });
    }
    bool over() const { return a.f1->Health <= 0.0f || b.f2->Health <= 0.0f; }
    // Both devices show the owners' figures for both fighters.
    bool agreed() const { return over() && a.f2->Health == b.f2->Health && b.f1->Health == a.f1->Health; }
    bool refusedAndLogged(rooms::Refusal kind, const std::string& reason) const {
        return rig.server.stats().refusals[std::size_t(kind)] > 0 &&
               rig.logHas("refuse", std::string("kind=") + rooms::refusalName(kind)) &&
               (reason.empty() || rig.logHas("refuse", "reason=\"" + reason + "\""));
    }
};

// A raw client from its own address, greeted and in the victim's room.
struct Intruder {
    RawPeer raw;
    // The rig outlives the intruder: its pump stops when the intruder goes.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    ~Intruder() { *alive = false; }
    Intruder(Arena& arena, const char* ip, bool joinRoom = true) : raw(arena.rig.port(), ip) {
        arena.rig.extraPumps.push_back([this, alive = alive] {
            if (*alive) raw.service();
        });
        arena.rig.pumpUntil([&] { return raw.connected(); });
        raw.send(msg::hello("1.0", "Player Name"));
        arena.rig.pumpUntil([&] { return raw.count(ServerMsg::JoinedLobby) == 1; });
        if (!joinRoom) return;
        raw.send(msg::joinRandom());
        arena.rig.pumpUntil([&] { return raw.count(ServerMsg::JoinedRoom) == 1; });
    }
};

struct Attack {
    const char* name;
    std::function<void(Arena&)> run;  // attacks and checks what the victim and the server saw
};

void PrintTo(const Attack& a, std::ostream* os) { *os << a.name; }

std::vector<Attack> attacks() {
    return {
        {"DamagePastTheHardestBlowToAnotherPlayersView",
         [](Arena& arena) {
             Intruder in(arena, "127.0.0.3");
             in.raw.send(msg::rpc(1, RpcTarget::All, "TakeDamage", {1000.0f}));
             in.raw.send(msg::rpc(1, RpcTarget::All, "TakeDamage", {-50.0f}));
             in.raw.send(msg::rpc(1, RpcTarget::All, "TakeDamage", {std::nanf("")}));
             arena.rig.pumpFor(100);
             EXPECT_EQ(arena.victim.f1->damageCalls, 0);
             EXPECT_EQ(arena.victim.f1->Health, 100.0f);
             EXPECT_TRUE(arena.refusedAndLogged(rooms::Refusal::BadArguments, "argument out of range"));
             EXPECT_TRUE(arena.rig.logHas("refuse", "reason=\"argument not finite\""));
         }},
        {"CallsToViewsOfAnotherRoomOrFromOutsideAnyRoom",
         [](Arena& arena) {
             Intruder inRoom(arena, "127.0.0.3");
             Intruder outside(arena, "127.0.0.4", false);
             // View 2 is a fighter in every room: this one reaches the
             // intruder's own room only (nobody holds view 2 there yet).
             inRoom.raw.send(msg::rpc(2, RpcTarget::All, "TakeDamage", {3.25f}));
             outside.raw.send(msg::rpc(1, RpcTarget::All, "TakeDamage", {3.5f}));
             inRoom.raw.send(msg::rpc(77, RpcTarget::All, "TakeDamage", {3.75f}));
             arena.rig.pumpFor(100);
             EXPECT_FALSE(arena.a.sawDamage(3.25f) || arena.b.sawDamage(3.25f));
             EXPECT_FALSE(arena.a.sawDamage(3.5f) || arena.b.sawDamage(3.5f) || arena.victim.sawDamage(3.5f));
             EXPECT_FALSE(arena.victim.sawDamage(3.75f));
             EXPECT_TRUE(arena.refusedAndLogged(rooms::Refusal::CallOutsideRoom, "call outside a room"));
             EXPECT_TRUE(
                 arena.refusedAndLogged(rooms::Refusal::UnknownView, "call to a view not in the room"));
         }},
        {"CallsByNamesNoViewLists",
         [](Arena& arena) {
             Intruder in(arena, "127.0.0.3");
             for (const char* name : {"Secret", "LoadScene", "takedamage"})
                 in.raw.send(msg::rpc(1, RpcTarget::All, name, {}));
             arena.rig.pumpFor(100);
             EXPECT_EQ(arena.rig.server.stats().refusals[std::size_t(rooms::Refusal::CallNotAllowed)], 3u);
             EXPECT_TRUE(arena.refusedAndLogged(rooms::Refusal::CallNotAllowed, "call not allowed"));
         }},
        {"CallsWithOtherArgumentTypes",
         [](Arena& arena) {
             Intruder in(arena, "127.0.0.3");
             in.raw.send(msg::rpc(1, RpcTarget::All, "TakeDamage", {std::int32_t(5)}));
             in.raw.send(msg::rpc(1, RpcTarget::All, "TakeDamage", {}));
             in.raw.send(msg::rpc(1, RpcTarget::All, "TakeDamage", {5.0f, 5.0f}));
             in.raw.send(msg::rpc(1, RpcTarget::All, "SetName", {std::string("x")}));
             arena.rig.pumpFor(100);
             EXPECT_EQ(arena.victim.f1->damageCalls, 0);
             EXPECT_EQ(arena.victim.f1->named, 0);
             EXPECT_EQ(arena.rig.server.stats().refusals[std::size_t(rooms::Refusal::BadArguments)], 4u);
             EXPECT_TRUE(arena.refusedAndLogged(rooms::Refusal::BadArguments, "wrong argument types"));
         }},
        {"MasterRequestsFromAPlayerWhoIsNotTheMaster",
         [](Arena& arena) {
             Intruder in(arena, "127.0.0.3");
             in.raw.send(msg::setRoomFlags(false, false));
             in.raw.send(msg::setRoomScene("Startup"));
             arena.rig.pumpFor(100);
             EXPECT_TRUE(arena.victim.peer.client.roomOptions().open);
             EXPECT_TRUE(arena.victim.peer.client.roomOptions().visible);
             EXPECT_EQ(in.raw.count(ServerMsg::RoomFlags), 0);
             EXPECT_TRUE(arena.refusedAndLogged(rooms::Refusal::NotMaster, ""));
             EXPECT_TRUE(arena.rig.logHas("refuse", "request=\"room flags\""));
             EXPECT_TRUE(arena.rig.logHas("refuse", "request=\"room scene\""));
         }},
        {"AFloodOfConnectionAttemptsFromOneAddress",
         [](Arena& arena) {
             ENetAddress local, server;
             enet_address_set_host(&local, "127.0.0.2");
             local.port = 0;
             enet_address_set_host(&server, "127.0.0.1");
             server.port = arena.rig.port();
             ENetHost* flood = enet_host_create(&local, 64, 2, 0, 0);
             ASSERT_NE(flood, nullptr);
             for (int i = 0; i < 64; ++i) enet_host_connect(flood, &server, 2, 0);
             arena.rig.extraPumps.push_back([flood] {
                 ENetEvent ev;
                 while (enet_host_service(flood, &ev, 0) > 0)
                     if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
             });
             // While it floods, an honest player still gets in.
             Peer& late = arena.rig.lobbyPeer();
             EXPECT_EQ(late.client.clientState(), ClientState::JoinedLobby);
             arena.rig.pumpFor(300);
             int open = 0;
             for (std::size_t i = 0; i < flood->peerCount; ++i)
                 open += flood->peers[i].state == ENET_PEER_STATE_CONNECTED ? 1 : 0;
             EXPECT_LE(open, int(arena.rig.server.stats().refusals.size()));
             EXPECT_LE(open, 8);
             EXPECT_TRUE(arena.refusedAndLogged(rooms::Refusal::ConnectRate, ""));
             // Logged at a bounded rate: a few lines a second, then a count.
             int lines = 0;
             for (const auto& l : arena.rig.log) lines += l.find("kind=connect_rate") != std::string::npos;
             EXPECT_LE(lines, 2 * rooms::kRefusalLinesPerSecond + 2);
             arena.rig.extraPumps.pop_back();
             late.client.disconnect();
             arena.rig.pumpFor(50);
             enet_host_destroy(flood);
         }},
        {"GreetedClientsThatIdleInTheLobby",
         [](Arena& arena) {
             std::vector<std::unique_ptr<Intruder>> idlers;
             for (int i = 0; i < 5; ++i)
                 idlers.push_back(std::make_unique<Intruder>(arena, "127.0.0.6", false));
             ASSERT_TRUE(arena.rig.pumpUntil(
                 [&] {
                     for (auto& i : idlers)
                         if (!i->raw.disconnected()) return false;
                     return true;
                 },
                 3000));
             EXPECT_EQ(arena.rig.server.stats().dropsByReason.at("lobby idle"), 5u);
             EXPECT_TRUE(arena.victim.peer.client.inRoom());  // waiting in a room is not idling
         }},
        {"ReliableDataHeldBehindAMissingSequenceNumber",
         [](Arena& arena) {
             const std::size_t cap = arena.rig.server.heldBytes() + 32 * 1024;
             struct Hoarder {
                 HoleRelay relay;
                 RawPeer raw;
                 Hoarder(std::uint16_t port) : relay(port, "127.0.0.5", "HOLEHOLE"), raw(relay.port()) {}
             };
             std::vector<std::unique_ptr<Hoarder>> hoarders;
             for (int i = 0; i < 4; ++i) {
                 hoarders.push_back(std::make_unique<Hoarder>(arena.rig.port()));
                 Hoarder& h = *hoarders.back();
                 arena.rig.extraPumps.push_back([&h] {
                     h.relay.service();
                     h.raw.service();
                 });
                 ASSERT_TRUE(arena.rig.pumpUntil([&] { return h.raw.connected(); }));
                 h.raw.send(msg::hello("1.0", "Player Name"));
                 ASSERT_TRUE(arena.rig.pumpUntil([&] { return h.raw.count(ServerMsg::JoinedLobby) == 1; }));
                 h.raw.send(msg::setPlayerName("HOLEHOLE"));  // never arrives
             }
             for (auto& h : hoarders)
                 for (int k = 0; k < 150; ++k) {
                     Bytes big = msg::setPlayerName("x");
                     big.resize(1000, 'y');
                     h->raw.send(big);
                 }
             arena.rig.pumpFor(600);
             const std::size_t held = arena.rig.server.heldBytes();
             EXPECT_GT(held, 4u * 16 * 1024) << "the attack holds data at the server";
             EXPECT_LE(held, 4 * (cap + 1200)) << "each hoarder holds at most the cap and one message";
             for (auto& h : hoarders) h->raw.disconnectNow();
             ASSERT_TRUE(arena.rig.pumpUntil([&] { return arena.rig.server.heldBytes() == 0; }));
             for (std::size_t i = 0; i < hoarders.size(); ++i) arena.rig.extraPumps.pop_back();
         }},
        {"ARoomOfSixteenAndAThirdPlayerInARoomOfTwo",
         [](Arena& arena) {
             Intruder creator(arena, "127.0.0.7", false);
             creator.raw.send(msg::createRoom("Sixteen", {16, 0, true, true}));
             arena.rig.pumpUntil([&] { return creator.raw.count(ServerMsg::CreateRoomFailed) == 1; });
             EXPECT_EQ(creator.raw.count(ServerMsg::CreateRoomFailed), 1);
             EXPECT_TRUE(arena.rig.logHas("refuse", "reason=\"room size out of range\""));
             std::vector<std::unique_ptr<RawPeer>> joiners;
             for (int i = 0; i < 3; ++i) {
                 joiners.push_back(std::make_unique<RawPeer>(arena.rig.port(), "127.0.0.8"));
                 RawPeer& j = *joiners.back();
                 arena.rig.extraPumps.push_back([&j] { j.service(); });
                 ASSERT_TRUE(arena.rig.pumpUntil([&] { return j.connected(); }));
                 j.send(msg::hello("1.0", "Player Name"));
                 j.send(msg::joinRandom());
                 ASSERT_TRUE(arena.rig.pumpUntil([&] {
                     return j.count(ServerMsg::JoinedRoom) + j.count(ServerMsg::JoinRandomFailed) == 1;
                 }));
             }
             int joined = 0;
             for (auto& j : joiners) joined += j->count(ServerMsg::JoinedRoom);
             EXPECT_EQ(joined, 1);
             EXPECT_EQ(arena.victim.peer.client.playerList().size(), 2u);
             EXPECT_TRUE(arena.refusedAndLogged(rooms::Refusal::RoomRequest, "room size out of range"));
             for (std::size_t i = 0; i < joiners.size(); ++i) arena.rig.extraPumps.pop_back();
         }},
    };
}

class HostileClient : public ::testing::TestWithParam<Attack> {};

TEST_P(HostileClient, IsRefusedAndLoggedWhileAnHonestMatchInAnotherRoomFinishesAndAgrees) {
    Arena arena;
    ASSERT_TRUE(arena.b.peer.client.inRoom());
    ASSERT_EQ(arena.b.peer.client.room().name, "Honest");
    GetParam().run(arena);
    ASSERT_TRUE(arena.rig.pumpUntil([&] { return arena.agreed(); }, 5000))
        << "a " << arena.a.f1->Health << "/" << arena.b.f1->Health << ", b " << arena.a.f2->Health << "/"
        << arena.b.f2->Health;
    // Only the honest blows landed there.
    for (Side* s : {&arena.a, &arena.b})
        for (FighterProbe* f : {s->f1, s->f2})
            for (float d : f->damages) EXPECT_TRUE(d == 7.0f || d == 5.0f) << d;
    EXPECT_TRUE(arena.a.peer.client.inRoom());
    EXPECT_TRUE(arena.b.peer.client.inRoom());
}

INSTANTIATE_TEST_SUITE_P(Attacks, HostileClient, ::testing::ValuesIn(attacks()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rh::net::test
