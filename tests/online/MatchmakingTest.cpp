// Two copies of the game meet in a room through the real OnlineFight scene:
// the status overlay, the hand-out of the fighters (once), the room closed
// behind them, Escape while waiting and while the room is full, the exit
// after the match, and the damage calls against the replicated health.
#include <gtest/gtest.h>

#include <regex>

#include "OnlineRig.h"
#include "fighters/HitReaction.h"
#include "online/MovementSync.h"
#include "online/PlayerNetworkControl.h"
#include "platform/core/Log.h"
#include "platform/net/NetworkView.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/RectTransform.h"

namespace rh::online::test {
namespace {

std::vector<ui::OverlayText> overlayOf(Device& d) {
    ui::Overlay::beginFrame();
    d.gnc()->onGUI();
    return ui::Overlay::items();
}

TEST(Matchmaking, TheStateLineIsRedUntilConnectedAndTheOtherTwoLinesAreWhite) {
    OnlineRig rig;
    rig.a = std::make_unique<Device>(rig.server.port(), "a");
    rig.frames(1);
    auto lines = overlayOf(*rig.a);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text.rfind("State: ", 0), 0u);
    EXPECT_EQ(lines[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(lines[1].text, "Total Player Count: 0");
    EXPECT_EQ(lines[1].color, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(lines[2].text.rfind("Ping: ", 0), 0u);
    EXPECT_EQ(lines[2].color, glm::vec4(1, 1, 1, 1));
    ASSERT_TRUE(rig.until([&] { return rig.a->client().inRoom(); }));
    lines = overlayOf(*rig.a);
    EXPECT_EQ(lines[0].text, "State: Joined");
    EXPECT_EQ(lines[0].color, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(lines[1].text, "Total Player Count: 1");
    // Lines one under the other from the top-left corner.
    EXPECT_EQ(lines[0].position, glm::vec2(0, 0));
    EXPECT_GT(lines[1].position.y, lines[0].position.y);
    EXPECT_GT(lines[2].position.y, lines[1].position.y);
}

TEST(Matchmaking, TheFirstCopyCreatesASecuredRoomAndShowsTheWaitingScreen) {
    OnlineRig rig;
    LogCapture log;
    rig.a = std::make_unique<Device>(rig.server.port(), "a");
    ASSERT_TRUE(rig.until([&] { return rig.a->client().inRoom(); }));
    EXPECT_TRUE(log.contains("Joined Lobby", LogLevel::Info));
    EXPECT_TRUE(log.contains("Joining to random room has failed!, Creating new room...", LogLevel::Info));
    EXPECT_TRUE(log.contains("Joined Room", LogLevel::Info));
    std::smatch m;
    const std::string name = rig.a->client().room().name;
    ASSERT_TRUE(std::regex_match(name, m, std::regex("SecuredRoom([0-9]+)"))) << name;
    const int number = std::stoi(m[1]);
    EXPECT_GE(number, 10);
    EXPECT_LE(number, 998);
    EXPECT_EQ(rig.a->client().roomOptions().maxPlayers, 2);
    EXPECT_EQ(rig.a->client().playerName(), "Player Name");
    EXPECT_TRUE(rig.a->gnc()->NetUI->activeSelf());
    EXPECT_FALSE(rig.a->gnc()->GameUI->activeSelf());
    EXPECT_FALSE(rig.a->manager()->enabled());
}

TEST(Matchmaking, BothInTheRoomEachTakesItsFighterOnceAndTheRoomCloses) {
    OnlineRig rig;
    rig.startBoth();
    // A scene may have set InvertedControl: only the joining device clears it, on its own fighter.
    ASSERT_TRUE(rig.until([&] { return rig.b->gnc() != nullptr; }));
    for (Device* d : {rig.a.get(), rig.b.get()})
        for (const char* role : {"HostPlayer", "ClientPlayer"}) d->stats(role).InvertedControl = true;
    LogCapture log;
    ASSERT_TRUE(rig.until([&] { return rig.bothSpawned(); }));
    rig.frames(120);  // the room stays full for many frames

    Device& a = *rig.a;
    Device& b = *rig.b;
    EXPECT_TRUE(a.client().isMasterClient());
    EXPECT_EQ(a.manager()->LocalPlayer, a.fighter("HostPlayer"));
    EXPECT_EQ(a.manager()->Enemy, a.fighter("ClientPlayer"));
    EXPECT_EQ(b.manager()->LocalPlayer, b.fighter("ClientPlayer"));
    EXPECT_EQ(b.manager()->Enemy, b.fighter("HostPlayer"));
    EXPECT_TRUE(a.stats("HostPlayer").InvertedControl);
    EXPECT_TRUE(a.stats("ClientPlayer").InvertedControl);
    EXPECT_FALSE(b.stats("ClientPlayer").InvertedControl);
    EXPECT_TRUE(b.stats("HostPlayer").InvertedControl);

    // Spawn ran once on each device: one ownership request and one name each.
    int requests = 0;
    for (const auto& e : log.entries())
        requests += e.text.find("requesting ownership of view") != std::string::npos;
    EXPECT_EQ(requests, 2);
    EXPECT_TRUE(a.fighter("HostPlayer")->getComponent<net::NetworkView>()->isMine());
    EXPECT_FALSE(a.fighter("ClientPlayer")->getComponent<net::NetworkView>()->isMine());
    EXPECT_TRUE(b.fighter("ClientPlayer")->getComponent<net::NetworkView>()->isMine());

    for (Device* d : {&a, &b}) {
        EXPECT_FALSE(d->client().roomOptions().open);
        EXPECT_FALSE(d->client().roomOptions().visible);
        EXPECT_FALSE(d->gnc()->NetUI->activeSelf());
        EXPECT_TRUE(d->gnc()->GameUI->activeSelf());
        EXPECT_TRUE(d->manager()->enabled());
        EXPECT_TRUE(d->manager()->MatchStarted);
        EXPECT_EQ(d->gnc()->PlayersInGame, 2);
        for (const char* role : {"HostPlayer", "ClientPlayer"}) {
            EXPECT_EQ(d->fighter(role)->name(), "Player Name") << role;
            EXPECT_TRUE(d->fighter(role)->getComponent<MovementSync>()->enabled());
            EXPECT_TRUE(d->fighter(role)->getComponent<PlayerNetworkControl>()->enabled());
        }
    }
    // Each fighter stands on the same spot on both devices, apart from the other.
    ASSERT_TRUE(rig.until([&] {
        return glm::length(a.fighter("ClientPlayer")->transform().position() -
                           b.fighter("ClientPlayer")->transform().position()) < 0.3f &&
               glm::length(b.fighter("HostPlayer")->transform().position() -
                           a.fighter("HostPlayer")->transform().position()) < 0.3f;
    }));
    EXPECT_GT(glm::length(a.fighter("HostPlayer")->transform().position() -
                          a.fighter("ClientPlayer")->transform().position()),
              1.0f);

    // A third copy finds no room: it waits in one of its own.
    Device c(rig.server.port(), "c");
    ASSERT_TRUE(rig.until([&] {
        rig.server.poll(0);
        c.host->frame();
        return c.client().inRoom();
    }));
    EXPECT_EQ(c.client().playerList().size(), 1u);
    EXPECT_TRUE(c.client().isMasterClient());
}

TEST(Matchmaking, EscapeWhileWaitingLeavesInTheSameFrameAndReturnsToTheStartUpScene) {
    OnlineRig rig;
    rig.a = std::make_unique<Device>(rig.server.port(), "a");
    ASSERT_TRUE(rig.until([&] { return rig.a->client().inRoom(); }));
    rig.a->engine().input().keyDown("Escape");
    rig.frame();
    rig.a->engine().input().keyUp("Escape");
    EXPECT_TRUE(rig.a->gnc()->Exiting);
    EXPECT_EQ(rig.a->client().connectionState(), net::ConnectionState::Disconnecting);
    EXPECT_EQ(rig.a->scene(), "OnlineFight");
    ASSERT_TRUE(rig.until([&] { return rig.a->scene() == rig.a->engine().buildList().front(); }));
    EXPECT_EQ(rig.a->client().connectionState(), net::ConnectionState::Disconnected);
    EXPECT_TRUE(rig.until([&] { return rig.server.roomCount() == 0; }));
}

// The waiting panel's LEAVE button is the mouse's and the finger's Escape.
TEST(Matchmaking, TheLeaveButtonWhileWaitingReturnsToTheStartUpScene) {
    OnlineRig rig;
    rig.a = std::make_unique<Device>(rig.server.port(), "a");
    ASSERT_TRUE(rig.until([&] { return rig.a->client().inRoom(); }));
    rig.frame();
    GameObject* leave = rig.a->engine().findByPath("NetUI/net_panel/net_leave_btn");
    ASSERT_TRUE(leave && leave->activeInHierarchy());
    ui::layoutNow(rig.a->engine());
    glm::vec2 c = leave->getComponent<ui::RectTransform>()->screenRect().center();
    auto& es = ui::EventSystem::ensure(rig.a->engine());
    es.pointerDown(0, c.x, c.y);
    es.pointerUp(0, c.x, c.y);
    rig.frame();
    EXPECT_TRUE(rig.a->gnc()->Exiting);
    ASSERT_TRUE(rig.until([&] { return rig.a->scene() == rig.a->engine().buildList().front(); }));
    EXPECT_TRUE(rig.until([&] { return rig.server.roomCount() == 0; }));
}

TEST(Matchmaking, EscapeWhileTheRoomIsFullDoesNothing) {
    OnlineRig rig;
    rig.startBoth();
    ASSERT_TRUE(rig.until([&] { return rig.bothSpawned(); }));
    rig.a->engine().input().keyDown("Escape");
    rig.frame();
    rig.a->engine().input().keyUp("Escape");
    rig.frames(5);
    EXPECT_FALSE(rig.a->gnc()->Exiting);
    EXPECT_TRUE(rig.a->client().connected());
}

// A pause would stop one copy's clock while the other fights on: the fight
// screen shows on both copies, without a pause button, and the clocks run.
TEST(Matchmaking, TheOnlineFightShowsNoPauseButton) {
    OnlineRig rig;
    rig.startBoth();
    ASSERT_TRUE(rig.until([&] { return rig.bothSpawned(); }));
    auto shows = [](Device& d) {
        GameObject* screen = d.engine().findByPath("hud/game_screen");
        return screen && screen->activeInHierarchy();
    };
    ASSERT_TRUE(rig.until([&] { return shows(*rig.a) && shows(*rig.b); }));
    for (Device* d : {rig.a.get(), rig.b.get()}) {
        GameObject* pause = d->engine().findByPath("hud/game_screen/pause_btn");
        ASSERT_TRUE(pause);
        EXPECT_FALSE(pause->activeInHierarchy());
        EXPECT_EQ(d->engine().time().timeScale, 1.0f);
    }
}

TEST(Matchmaking, ADamageCallOnTheMirrorLeavesItToTheOwnersHealth) {
    OnlineRig rig;
    rig.startBoth();
    ASSERT_TRUE(rig.until([&] { return rig.bothSpawned(); }));
    Device& a = *rig.a;
    Device& b = *rig.b;
    // On the device that does not own the struck fighter nothing changes
    // locally, even for a blow that would floor it: only the owner's figure
    // counts, so no device sees a knockout that the other does not.
    a.stats("ClientPlayer").Health = 5.0f;
    a.fighter("ClientPlayer")->getComponent<HitReaction>()->TakeDamage(30.0f);
    EXPECT_FLOAT_EQ(a.stats("ClientPlayer").Health, 5.0f);
    a.host->frame();
    EXPECT_TRUE(a.stats("ClientPlayer").Alive);
    EXPECT_FLOAT_EQ(a.stats("ClientPlayer").Health, b.stats("ClientPlayer").Health);
    // By remote call, as the attacker's owner sends it: the owner loses the
    // health, and the mirror follows the owner's figure.
    a.fighter("ClientPlayer")
        ->getComponent<net::NetworkView>()
        ->RPC("TakeDamage", net::RpcTarget::AllBuffered, {8.5f});  // within the hardest blow
    const float before = b.stats("ClientPlayer").Health;
    ASSERT_TRUE(rig.until([&] { return b.stats("ClientPlayer").Health < before - 8.0f; }));
    ASSERT_TRUE(rig.until([&] { return a.stats("ClientPlayer").Health == b.stats("ClientPlayer").Health; }));
    EXPECT_FALSE(a.manager()->RoundEnded);
}

TEST(Matchmaking, AfterAKnockoutBothLeaveTheRoomFiveSecondsOnAndEndAtTheStartUpScene) {
    OnlineRig rig;
    rig.startBoth();
    ASSERT_TRUE(rig.until([&] { return rig.bothSpawned(); }));
    Device& a = *rig.a;
    Device& b = *rig.b;
    ASSERT_TRUE(rig.until([&] { return a.manager()->RoundStarted && b.manager()->RoundStarted; }));
    // The room master's fighter is knocked out on its own device.
    a.stats("HostPlayer").Health = 0.0f;
    ASSERT_TRUE(rig.until([&] { return a.manager()->MatchEnded && b.manager()->MatchEnded; }));
    EXPECT_FALSE(a.manager()->playerwon);
    EXPECT_TRUE(b.manager()->playerwon);
    EXPECT_FALSE(a.manager()->exiting);
    // The frame that sets exiting leaves the room; the next one disconnects.
    ASSERT_TRUE(rig.until([&] { return a.manager()->exiting; }));
    EXPECT_GE(a.manager()->waitTimer2, 0.0f);
    EXPECT_EQ(a.scene(), "OnlineFight");
    rig.frame();
    EXPECT_NE(a.client().connectionState(), net::ConnectionState::Connected);
    EXPECT_EQ(a.scene(), "OnlineFight");
    const std::string start = a.engine().buildList().front();
    ASSERT_TRUE(rig.until([&] { return a.scene() == start && b.scene() == start; }));
    EXPECT_EQ(a.client().connectionState(), net::ConnectionState::Disconnected);
    EXPECT_EQ(b.client().connectionState(), net::ConnectionState::Disconnected);
}

}  // namespace
}  // namespace rh::online::test

namespace rh::online::test {
namespace {

TEST(OnlineBlows, OnlyTheAttackersOwnerDealsTheBlowAndItLandsOnTheOwnersRecord) {
    OnlineRig rig;
    rig.startBoth();
    ASSERT_TRUE(rig.until([&] { return rig.bothSpawned(); }));
    Device& a = *rig.a;
    Device& b = *rig.b;
    rig.frames(30);
    // The host's fighter (owned on a) throws at the other, within reach.
    for (Device* d : {&a, &b}) d->fighter("HostPlayer")->getComponent<HitReaction>()->DistanceToReact = 10.0f;
    a.stats("HostPlayer").Health = 50.0f;
    a.stats("HostPlayer").Stamina = 50.0f;
    ASSERT_TRUE(rig.until([&] { return std::abs(b.stats("HostPlayer").Health - 50.0f) < 0.5f; }));
    const float before = b.stats("ClientPlayer").Health;
    auto* attacker = a.fighter("HostPlayer")->getComponent<HitReaction>();
    attacker->SetDamage(4.0f);
    attacker->HitReact(0);
    EXPECT_FLOAT_EQ(a.stats("HostPlayer").Health, 51.0f);  // health back where the blow was dealt
    ASSERT_TRUE(rig.until([&] { return b.stats("ClientPlayer").Health <= before - 3.9f; }));
    EXPECT_NEAR(b.stats("ClientPlayer").Health, before - 4.0f, 0.2f);  // (the owner heals a little meanwhile)

    // The same blow thrown by the mirror on b deals nothing: b does not own the attacker.
    rig.frames(20);
    const float now = b.stats("ClientPlayer").Health;
    auto* mirrorAttacker = b.fighter("HostPlayer")->getComponent<HitReaction>();
    mirrorAttacker->SetDamage(4.0f);
    mirrorAttacker->HitReact(0);
    rig.frames(40);
    EXPECT_GT(b.stats("ClientPlayer").Health, now - 0.5f);

    // A blocked blow: "TakeStamina" reaches the owner, whose guard pays for
    // it in stamina.
    b.engine().input().keyDown("Block");  // held on its owner's keyboard
    ASSERT_TRUE(rig.until([&] { return a.stats("ClientPlayer").Block; }));
    rig.frames(10);
    LogCapture log;
    const float guardStamina = b.stats("ClientPlayer").Stamina;
    attacker->SetDamage(4.0f);
    attacker->HitReact(0);
    rig.frames(40);
    EXPECT_GT(b.stats("ClientPlayer").Health, now - 0.5f);
    EXPECT_TRUE(log.contains("remote call TakeStamina on view 2"));
    const float cost = attacker->Damage * b.stats("ClientPlayer").BlockStaminaCost;
    EXPECT_NEAR(b.stats("ClientPlayer").Stamina, guardStamina - cost, 0.5f) << "no recovery behind the guard";
}

}  // namespace
}  // namespace rh::online::test
