// How an online match ends when the network fails it, through the
// OnlineFight scene on two copies and a real room server: this device's
// connection lost, the opponent gone, silent or never streaming; the way
// back to the menu and online again; the damage calls a peer may send; the
// scenes a room may send a joiner to.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "OnlineRig.h"
#include "common/PrefKeys.h"
#include "fighters/HitReaction.h"
#include "online/BlowLimit.h"
#include "online/PlayerNetworkControl.h"
#include "platform/core/Log.h"
#include "platform/net/Messages.h"
#include "platform/net/NetworkView.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"

namespace rh::online::test {
namespace {

using Clock = std::chrono::steady_clock;
using Drop = GlobalNetworkControl::Drop;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

bool shown(const ObjectRef& o) { return o && o->activeInHierarchy(); }

// Two copies in the fight, the room master's (a) fighter "HostPlayer".
struct InTheFight : ::testing::Test {
    OnlineRig rig;
    void SetUp() override {
        rig.startBoth();
        ASSERT_TRUE(rig.until([&] { return rig.bothSpawned(); }));
        // Each has had the other's stream.
        ASSERT_TRUE(rig.until([&] {
            return rig.a->client().secondsSinceStream(2) < 1.0 && rig.b->client().secondsSinceStream(1) < 1.0;
        }));
        rig.frames(30);
    }
    // Frames with some of the three left out: to the others they have gone silent.
    bool framesWith(bool server, bool a, bool b, const std::function<bool()>& done, double seconds) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            if (server) rig.server.poll(0);
            if (a && rig.a) rig.a->host->frame();
            if (b && rig.b) rig.b->host->frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return false;
    }
    int cash(Device& d) { return d.engine().service<PrefStore>()->getInt(prefkeys::kCash); }
};

// Both copies name each fighter alike, on the banners over the bars and on
// the plates under them (which the match manager first writes from the
// network names, the same "Player Name" for both).
TEST_F(InTheFight, BothCopiesNameThePlatesAsTheBanners) {
    ASSERT_TRUE(rig.until([&] { return rig.a->manager()->AppliedName && rig.b->manager()->AppliedName; }));
    rig.frames(3);
    // Once "SetName" has given each fighter its network name, the manager
    // writes its plates again from those names (a new round does).
    ASSERT_TRUE(rig.until([&] {
        return rig.a->fighter("HostPlayer") == nullptr ||
               rig.a->manager()->LocalPlayer->name() == "Player Name";
    })) << rig.a->manager()->LocalPlayer->name();
    rig.a->manager()->AppliedName = false;
    rig.b->manager()->AppliedName = false;
    ASSERT_TRUE(rig.until([&] { return rig.a->manager()->AppliedName && rig.b->manager()->AppliedName; }));
    rig.frames(3);
    auto text = [](const Ref<ui::Text>& t) { return t ? t->text : std::string("(none)"); };
    FKManage& a = *rig.a->manager();
    FKManage& b = *rig.b->manager();
    EXPECT_EQ(text(a.Player1NameBanner), "HostPlayer");
    EXPECT_EQ(text(b.Player1NameBanner), "ClientPlayer");
    EXPECT_EQ(text(a.Player1NameUI), "H O S T P L A Y E R ");
    EXPECT_EQ(text(a.Player2NameUI), "C L I E N T P L A Y E R ");
    EXPECT_EQ(text(b.Player1NameUI), text(a.Player2NameUI));
    EXPECT_EQ(text(b.Player2NameUI), text(a.Player1NameUI));
    EXPECT_EQ(text(a.Player1NameUI2), "HOSTPLAYER");
    EXPECT_EQ(text(b.Player1NameUI2), "CLIENTPLAYER");
}

// The opponent is gone (player list) at once, or silent: after SilenceLimit
// seconds of real time and well within 3 s.
void expectForfeit(Device& d) {
    GlobalNetworkControl& g = *d.gnc();
    EXPECT_EQ(g.drop(), Drop::OpponentLeft);
    EXPECT_TRUE(shown(g.OpponentLeftUI));
    EXPECT_FALSE(shown(g.ConnectionLostUI));
    EXPECT_TRUE(d.manager()->playerwon);
    EXPECT_TRUE(d.manager()->MatchEnded);
    EXPECT_TRUE(d.manager()->AddedReward);  // the online win's bell
}

struct ExitKey {
    const char* name;
    const char* key;
};
void PrintTo(const ExitKey& k, std::ostream* os) { *os << k.name; }

struct LostConnection : InTheFight, ::testing::WithParamInterface<ExitKey> {};

TEST_P(LostConnection, StopsTheFightKeepsTheOwnFighterPaysNobodyAndLeadsToTheMenu) {
    Device& a = *rig.a;
    ASSERT_EQ(a.manager()->LocalPlayer, a.fighter("HostPlayer"));
    // Low enough that nothing heals it, far from the 100 its received copy
    // holds on this device.
    User_Stats& own = a.stats("HostPlayer");
    own.Health = 5.0f;
    const int cashBefore = cash(a);
    LogCapture log;
    const auto silentFrom = Clock::now();
    ASSERT_TRUE(framesWith(
        false, true, true, [&] { return a.gnc()->drop() != Drop::None; }, 5.0));
    const double after = secondsSince(silentFrom);
    EXPECT_GE(after, double(a.gnc()->SilenceLimit) - 0.1);
    EXPECT_LT(after, 3.0);
    EXPECT_TRUE(log.contains("Connection lost", LogLevel::Info));
    EXPECT_EQ(a.gnc()->drop(), Drop::ConnectionLost);
    EXPECT_TRUE(shown(a.gnc()->ConnectionLostUI));
    EXPECT_FALSE(shown(a.gnc()->OpponentLeftUI));
    EXPECT_FALSE(a.manager()->playerwon);
    EXPECT_FALSE(a.manager()->enabled());  // the clock and the knockout test stop
    // Nothing from the network is copied into this device's fighter again.
    framesWith(
        false, true, false, [] { return false; }, 0.3);
    EXPECT_FLOAT_EQ(own.Health, 5.0f);
    EXPECT_TRUE(own.Alive);
    EXPECT_TRUE(a.fighter("HostPlayer")->getComponent<net::NetworkView>()->isMine());
    EXPECT_EQ(cash(a), cashBefore);

    Input& in = a.engine().input();
    in.keyDown(GetParam().key);
    a.host->frame();
    in.keyUp(GetParam().key);
    ASSERT_TRUE(framesWith(
        false, true, false, [&] { return a.scene() == "main_menu"; }, 3.0))
        << a.scene();
}

INSTANTIATE_TEST_SUITE_P(ExitBy, LostConnection,
                         ::testing::Values(ExitKey{"Escape", "Escape"}, ExitKey{"PadBack", "pad_back"},
                                           ExitKey{"TheFocusedMenuButton", "Return"}),
                         [](const ::testing::TestParamInfo<ExitKey>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(InTheFight, AnOpponentWhoLeavesLosesByForfeitAtOnce) {
    LogCapture log;
    const auto from = Clock::now();
    rig.b.reset();  // says goodbye as it goes
    ASSERT_TRUE(rig.until([&] { return rig.a->gnc()->drop() != Drop::None; }, 4.0));
    EXPECT_LT(secondsSince(from), 1.5);
    EXPECT_TRUE(log.contains("Opponent left", LogLevel::Info));
    expectForfeit(*rig.a);
    Input& in = rig.a->engine().input();
    in.keyDown("Escape");
    rig.frame();
    in.keyUp("Escape");
    ASSERT_TRUE(rig.until([&] { return rig.a->scene() == "main_menu"; }, 3.0));
}

TEST_F(InTheFight, AnOpponentGoneSilentCountsAsGoneAfterTheSilenceLimit) {
    // b's game stops (no frames, no stream) while its connection still
    // answers the server: silent, not gone.
    const auto from = Clock::now();
    ASSERT_TRUE(framesWith(
        true, true, false, [&] { return rig.a->gnc()->drop() != Drop::None; }, 5.0));
    const double after = secondsSince(from);
    EXPECT_GE(after, double(rig.a->gnc()->SilenceLimit) - 0.1);
    EXPECT_LT(after, 3.0);
    expectForfeit(*rig.a);
}

TEST(Drops, APeerThatJoinsAndNeverStreamsIsGoneAfterTheFirstStreamLimit) {
    OnlineRig rig;
    rig.a = std::make_unique<Device>(rig.server.port(), "a");
    ASSERT_TRUE(rig.until([&] { return rig.a->client().inRoom(); }));
    // A bare client: joins the room and sends nothing more.
    net::NetClient peer;
    peer.setServer({"127.0.0.1", rig.server.port(), false, 2500});
    ASSERT_TRUE(peer.connectUsingSettings("1.0"));
    struct Join : net::NetListener {
        net::NetClient* c;
        void onJoinedLobby() override { c->joinOrCreateRandomRoom("SecuredRoom", {}); }
    } join;
    join.c = &peer;
    peer.addListener(&join);
    ASSERT_TRUE(rig.until([&] {
        peer.service();
        return rig.a->gnc()->spawned;
    }));
    // Shortened for the test: the scene's limit allows for a poor network.
    rig.a->gnc()->FirstStreamLimit = 3.0f;
    const auto from = Clock::now();
    ASSERT_TRUE(rig.until(
        [&] {
            peer.service();
            return rig.a->gnc()->drop() != Drop::None;
        },
        6.0));
    EXPECT_GE(secondsSince(from), 3.0 - 0.1);
    EXPECT_LT(secondsSince(from), 3.5);
    expectForfeit(*rig.a);
    peer.removeListener(&join);
    peer.disconnect();
}

TEST_F(InTheFight, BackAtTheMenuAfterADropTheNextOnlineMatchConnectsAgain) {
    Device& a = *rig.a;
    rig.b.reset();
    ASSERT_TRUE(rig.until([&] { return a.gnc()->drop() != Drop::None; }, 4.0));
    a.gnc()->BackToMenu();
    ASSERT_TRUE(rig.until([&] { return a.scene() == "main_menu"; }, 3.0));
    a.engine().loadScene("OnlineFight");
    ASSERT_TRUE(rig.until([&] { return a.scene() == "OnlineFight" && a.client().inRoom(); }, 8.0));
}

TEST(Reconnect, AScenesChangeThatLeftTheConnectionOpenDoesNotKeepTheNextOneOut) {
    // As when a room's scene sync sent the copy away while connected: the
    // online scene's start finds the connection still open (or closing).
    OnlineRig rig;
    rig.a = std::make_unique<Device>(rig.server.port(), "a");
    Device& a = *rig.a;
    ASSERT_TRUE(rig.until([&] { return a.client().inRoom(); }));
    a.engine().loadScene("main_menu");
    ASSERT_TRUE(rig.until([&] { return a.scene() == "main_menu"; }));
    a.client().disconnect();  // still saying goodbye when the next scene starts
    a.engine().loadScene("OnlineFight");
    ASSERT_TRUE(rig.until([&] { return a.scene() == "OnlineFight" && a.client().inRoom(); }, 8.0));
}

TEST(SceneSync, AJoinerFollowsTheRoomOnlyToTheOnlineScene) {
    OnlineRig rig;
    // A room master of its own making names another scene of the build
    // list as the room's, as a hostile peer would.
    auto master = net::makeEnetClientTransport();
    ASSERT_TRUE(master->connect("127.0.0.1", rig.server.port(), 2500));
    std::vector<net::TransportEvent> events;
    auto pump = [&](double seconds) {
        rig.until(
            [&] {
                master->poll(events);
                return false;
            },
            seconds);
    };
    pump(0.3);
    master->send(net::kReliableChannel, net::msg::hello("1.0", "Player Name"), true);
    pump(0.2);
    master->send(net::kReliableChannel, net::msg::joinOrCreateRoom("SecuredRoom", {}), true);
    pump(0.2);
    master->send(net::kReliableChannel, net::msg::setRoomScene("LevelSelection"), true);
    pump(0.2);
    LogCapture log;
    rig.b = std::make_unique<Device>(rig.server.port(), "b");
    ASSERT_TRUE(rig.until([&] {
        master->poll(events);
        return rig.b->client().inRoom();
    }));
    rig.frames(30);
    EXPECT_EQ(rig.b->scene(), "OnlineFight");
    EXPECT_TRUE(log.contains("net: the room's scene 'LevelSelection' is not played online; not loading it",
                             LogLevel::Warning));
    master->disconnect();
    pump(0.1);
}

// ---- the damage calls a peer may send

struct DamageCall {
    const char* name;
    float (*value)(float largest);
    bool accepted;
};
void PrintTo(const DamageCall& c, std::ostream* os) { *os << c.name; }

struct DamageCalls : ::testing::TestWithParam<DamageCall> {};

TEST_P(DamageCalls, AboveTheHardestBlowNegativeOrNotANumberIsRefusedAndLogged) {
    OnlineRig rig;
    rig.a = std::make_unique<Device>(rig.server.port(), "a");
    Device& d = *rig.a;
    ASSERT_TRUE(rig.until([&] { return d.client().inRoom(); }));
    d.gnc()->Spawn();  // takes "HostPlayer": the damage is this device's to apply
    rig.frames(2);
    GameObject* host = d.fighter("HostPlayer");
    const float largest = largestBlow({host, d.fighter("ClientPlayer")});
    ASSERT_GT(largest, 0.0f);
    const float damage = GetParam().value(largest);
    auto* view = host->getComponent<net::NetworkView>();
    User_Stats& s = d.stats("HostPlayer");
    for (const char* method : {"TakeDamage", "TakeStamina"}) {
        s.Health = 80.0f;
        LogCapture log;
        EXPECT_EQ(view->receiveCall(method, {damage}), GetParam().accepted) << method;
        EXPECT_EQ(log.contains("refused", LogLevel::Warning), !GetParam().accepted) << method;
        if (std::string(method) == "TakeDamage") {
            EXPECT_FLOAT_EQ(s.Health, GetParam().accepted ? 80.0f - damage : 80.0f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Online, DamageCalls,
    ::testing::Values(
        DamageCall{"TheHardestBlow", [](float l) { return l; }, true},
        DamageCall{"JustAboveIt",
                   [](float l) { return std::nextafter(l, std::numeric_limits<float>::max()); }, false},
        DamageCall{"None", [](float) { return 0.0f; }, true},
        DamageCall{"JustBelowNone", [](float) { return -std::numeric_limits<float>::denorm_min(); }, false},
        DamageCall{"AThousand", [](float) { return 1000.0f; }, false},
        DamageCall{"NotANumber", [](float) { return std::numeric_limits<float>::quiet_NaN(); }, false},
        DamageCall{"Infinite", [](float) { return std::numeric_limits<float>::infinity(); }, false}),
    [](const ::testing::TestParamInfo<DamageCall>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace rh::online::test
