/*
 * Runs an online match from connecting to leaving, driven by service callbacks and a per-frame
 * poll. start() registers for the callbacks before it connects; reaching the lobby sets Connected
 * and asks for a random room, and a failed join creates one. From then on update() counts the
 * players each frame and calls Spawn() once the count equals MaxPlayer, which gives each device
 * its fighter and enables the match manager. Exiting here, or exiting on the manager, makes
 * update() disconnect first and load scene 0 on a later frame.
 */
#include "online/GlobalNetworkControl.h"

#include "fighters/User_Stats.h"
#include "match/FKManage.h"
#include "online/MovementSync.h"
#include "online/PlayerNetworkControl.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/net/NetworkView.h"
#include "platform/ui/Overlay.h"

namespace rh {

RH_DEFINE_COMPONENT(GlobalNetworkControl)

void GlobalNetworkControl::describe(TypeBuilder<GlobalNetworkControl>& t) {
    // The strings are separate from the members, so renaming a member leaves its registered name
    // as it was.
    t.field("ServerName", &GlobalNetworkControl::ServerName)
        .field("MaxPlayer", &GlobalNetworkControl::MaxPlayer)
        .field("Connected", &GlobalNetworkControl::Connected)
        .field("PlayersInGame", &GlobalNetworkControl::PlayersInGame)
        .field("spawned", &GlobalNetworkControl::spawned)
        .field("NetUI", &GlobalNetworkControl::NetUI)
        .field("GameUI", &GlobalNetworkControl::GameUI)
        .field("HostPlayer", &GlobalNetworkControl::HostPlayer)
        .field("ClientPlayer", &GlobalNetworkControl::ClientPlayer)
        .field("ManagerFK", &GlobalNetworkControl::ManagerFK)
        .field("Exiting", &GlobalNetworkControl::Exiting);
    t.method("Spawn", &GlobalNetworkControl::Spawn).method("Leave", &GlobalNetworkControl::Leave);
}

net::NetClient* GlobalNetworkControl::client() const { return engine().service<net::NetClient>(); }

std::uint8_t GlobalNetworkControl::roomSize() const {
    // Clamped before the cast, which would otherwise wrap: 300 gives 255 instead of 44, and -1
    // gives 0 instead of 255.
    return std::uint8_t(MaxPlayer < 0 ? 0 : MaxPlayer > 255 ? 255 : MaxPlayer);
}

void GlobalNetworkControl::start() {
    if (NetUI) NetUI->setActive(false);
    if (GameUI) GameUI->setActive(false);
    if (auto* c = client()) c->addListener(this);
    ConnectToServer();
    ManagerFK = getComponent<FKManage>();
}

void GlobalNetworkControl::onDestroy() {
    // Undoes the addListener in start(), so the client is not left holding a pointer to a
    // destroyed component.
    if (auto* c = client()) c->removeListener(this);
}

// Both flags must be set, so one of them alone does not stop connecting; update() acts on either.
bool GlobalNetworkControl::bothExiting() const { return Exiting && ManagerFK && ManagerFK->exiting; }

void GlobalNetworkControl::ConnectToServer() {
    if (bothExiting()) return;
    logInfo("Connecting to the room server...");
    net::NetClient* c = client();
    if (!c) {
        logError("no room service in this build");
        return;
    }
    if (c->connectionState() == net::ConnectionState::Connected) c->disconnect();
    c->setAutomaticallySyncScene(true);
    c->setLogLevel(net::NetLogLevel::Full);
    c->connectUsingSettings(ServerName);
}

void GlobalNetworkControl::onJoinedLobby() {
    if (bothExiting()) return;
    // Nothing in this file clears the flag again: it lets update() start counting players and does
    // not tell whether the link is still up.
    Connected = true;
    logInfo("Joined Lobby");
    client()->joinRandomRoom();
}

void GlobalNetworkControl::onJoinRandomFailed(const std::string&) {
    logInfo("Joining to random room has failed!, Creating new room...");
    // 10 to 998: the upper bound of the draw is never reached.
    const std::string name = "SecuredRoom" + std::to_string(engine().random().range(10, 999));
    net::RoomOptions options;
    options.maxPlayers = roomSize();
    options.playerTtlMs = 0;
    options.open = true;
    options.visible = true;
    client()->createRoom(name, options);
}

void GlobalNetworkControl::onJoinedRoom() {
    client()->setPlayerName("Player Name");
    logInfo("Joined Room");
    if (NetUI) NetUI->setActive(true);
}

void GlobalNetworkControl::update() {
    if (Connected) OnlineMatchStart();
    if (Exiting || (ManagerFK && ManagerFK->exiting)) {
        net::NetClient* c = client();
        // A live connection is closed and the scene waits for a later frame, when the state is no
        // longer Connected. With no client, or one still connecting, scene 0 loads at once.
        if (c && c->connectionState() == net::ConnectionState::Connected) {
            c->disconnect();
            return;
        }
        engine().loadScene(0);
    }
}

void GlobalNetworkControl::Leave() { Exiting = true; }

void GlobalNetworkControl::OnlineMatchStart() {
    net::NetClient* c = client();
    PlayersInGame = int(c->playerList().size());
    // With MaxPlayer 2, a count of 1 goes on to the Escape test and a count of 2 spawns. If
    // Spawn() returns early, spawned stays false and the next frame tries again. Escape is not
    // read here while the room is full.
    if (PlayersInGame == MaxPlayer) {
        if (!spawned) Spawn();
        return;
    }
    if (c->connected() && engine().input().getKeyDown("Escape")) Exiting = true;
}

namespace {
void take(GameObject* fighter, int playerNumber) {
    if (!fighter) return;
    auto* view = fighter->getComponent<net::NetworkView>();
    if (!view) {
        logError("fighter '" + fighter->path() + "' has no network view");
        return;
    }
    view->RequestOwnership();
    // Sends the actor number, not a name: SetName in PlayerNetworkControl looks it up among the
    // players and renames the fighter's object after that player.
    view->RPC("SetName", net::RpcTarget::AllBuffered, {std::int32_t(playerNumber)});
}

template <class T>
void enableOn(GameObject* fighter) {
    if (!fighter) return;
    if (auto* c = fighter->getComponent<T>()) c->setEnabled(true);
}
}  // namespace

void GlobalNetworkControl::Spawn() {
    net::NetClient* c = client();
    if (!ManagerFK) ManagerFK = getComponent<FKManage>();
    if (!c || !ManagerFK) return;
    if (c->isMasterClient()) {
        take(HostPlayer.get(), c->localActorNumber());
        ManagerFK->LocalPlayer = HostPlayer;
        ManagerFK->Enemy = ClientPlayer;
        c->setRoomOpen(false);
        c->setRoomVisible(false);
    } else {
        take(ClientPlayer.get(), c->localActorNumber());
        ManagerFK->LocalPlayer = ClientPlayer;
        if (ClientPlayer)
            if (auto* stats = ClientPlayer->getComponent<User_Stats>()) stats->InvertedControl = false;
        ManagerFK->Enemy = HostPlayer;
        // Each fighter starts on the same side of the ring on both devices:
        // the room master's at the local start, the other's opposite it. The
        // match manager places its local fighter at L_pos, so here, where the
        // local fighter is the other one, the two starts change places.
        std::swap(ManagerFK->L_pos, ManagerFK->E_pos);
    }
    // Both fighters get both components on both devices, since PlayerNetworkControl tests
    // ownership every frame to tell this device's fighter from the mirror.
    enableOn<MovementSync>(HostPlayer.get());
    enableOn<MovementSync>(ClientPlayer.get());
    enableOn<PlayerNetworkControl>(HostPlayer.get());
    enableOn<PlayerNetworkControl>(ClientPlayer.get());
    if (NetUI) NetUI->setActive(false);
    if (GameUI) GameUI->setActive(true);
    ManagerFK->MatchStarted = true;
    // Enabled only after the fighters, the start positions and MatchStarted are set, so the
    // manager's first enabled frame finds them in place.
    ManagerFK->setEnabled(true);
    spawned = true;
}

void GlobalNetworkControl::onGUI() {
    net::NetClient* c = client();
    if (!c) return;
    const glm::vec4 white{1, 1, 1, 1}, red{1, 0, 0, 1};
    // Taken from the client's present state, because the Connected member only records that the
    // lobby was reached.
    const bool connected = c->connectionState() == net::ConnectionState::Connected;
    const float line = ui::Overlay::lineHeight();
    ui::Overlay::drawText(std::string("State: ") + c->clientStateName(), {0, 0}, connected ? white : red);
    ui::Overlay::drawText("Total Player Count: " + std::to_string(c->playerList().size()), {0, line}, white);
    ui::Overlay::drawText("Ping: " + std::to_string(c->roundTripMs()), {0, 2 * line}, white);
}

}  // namespace rh
