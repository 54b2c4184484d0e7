#include "online/GlobalNetworkControl.h"

#include <algorithm>
#include <initializer_list>

#include "fighters/User_Stats.h"
#include "match/FKManage.h"
#include "online/MovementSync.h"
#include "online/PlayerNetworkControl.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/net/NetworkView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rh {

RH_DEFINE_COMPONENT(GlobalNetworkControl)

void GlobalNetworkControl::describe(TypeBuilder<GlobalNetworkControl>& t) {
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
        .field("Exiting", &GlobalNetworkControl::Exiting)
        .field("ConnectionLostUI", &GlobalNetworkControl::ConnectionLostUI)
        .field("OpponentLeftUI", &GlobalNetworkControl::OpponentLeftUI)
        .field("SilenceLimit", &GlobalNetworkControl::SilenceLimit)
        .field("FirstStreamLimit", &GlobalNetworkControl::FirstStreamLimit);
    t.method("Spawn", &GlobalNetworkControl::Spawn)
        .method("Leave", &GlobalNetworkControl::Leave)
        .method("BackToMenu", &GlobalNetworkControl::BackToMenu);
}

net::NetClient* GlobalNetworkControl::client() const { return engine().service<net::NetClient>(); }

std::uint8_t GlobalNetworkControl::roomSize() const {
    return std::uint8_t(MaxPlayer < 0 ? 0 : MaxPlayer > 255 ? 255 : MaxPlayer);
}

void GlobalNetworkControl::start() {
    if (NetUI) NetUI->setActive(false);
    if (GameUI) GameUI->setActive(false);
    if (ConnectionLostUI) ConnectionLostUI->setActive(false);
    if (OpponentLeftUI) OpponentLeftUI->setActive(false);
    guardDamageCalls();
    // Taken before "SetName" renames them.
    if (HostPlayer) hostName_ = HostPlayer->name();
    if (ClientPlayer) clientName_ = ClientPlayer->name();
    if (auto* c = client()) {
        c->addListener(this);
        // A room's scene sync may bring this device only to where it plays
        // online: this scene.
        if (const SceneData* scene = engine().activeScene()) c->setSyncableScenes({scene->name});
    }
    ConnectToServer();
    ManagerFK = getComponent<FKManage>();
}

void GlobalNetworkControl::onDestroy() {
    if (auto* c = client()) c->removeListener(this);
}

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
    // Back in the lobby after a drop left the room: the search is over.
    if (bothExiting() || drop_ != Drop::None) return;
    Connected = true;
    logInfo("Joined Lobby");
    searchRoom();
}

void GlobalNetworkControl::searchRoom() {
    // Joining an open room or, with none open, creating one is a single
    // step on the server: two devices that search at the same moment meet
    // in one room instead of waiting in two. A room this device creates is
    // named "SecuredRoom" and a number that the server draws.
    net::RoomOptions options;
    options.maxPlayers = roomSize();
    options.playerTtlMs = 0;
    options.open = true;
    options.visible = true;
    client()->joinOrCreateRandomRoom("SecuredRoom", options);
}

void GlobalNetworkControl::onCreateRoomFailed(const std::string& reason) {
    // The server briefly full, say: search again, a few times.
    if (bothExiting() || drop_ != Drop::None) return;
    if (searchRetries_ >= kSearchRetries) {
        logError("no room after " + std::to_string(kSearchRetries) + " tries (" + reason + ")");
        return;
    }
    ++searchRetries_;
    logInfo("No room (" + reason + "); searching again");
    searchRoom();
}

void GlobalNetworkControl::onJoinedRoom() {
    client()->setPlayerName("Player Name");
    logInfo("Joined Room");
    if (NetUI) NetUI->setActive(true);
}

void GlobalNetworkControl::update() {
    watchForDrops();
    if (drop_ != Drop::None) return;
    if (Connected) OnlineMatchStart();
    nameBanners();
    if (Exiting || (ManagerFK && ManagerFK->exiting)) {
        net::NetClient* c = client();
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
    enableOn<MovementSync>(HostPlayer.get());
    enableOn<MovementSync>(ClientPlayer.get());
    enableOn<PlayerNetworkControl>(HostPlayer.get());
    enableOn<PlayerNetworkControl>(ClientPlayer.get());
    if (NetUI) NetUI->setActive(false);
    if (GameUI) GameUI->setActive(true);
    ManagerFK->MatchStarted = true;
    ManagerFK->setEnabled(true);
    spawned = true;
    spawnedAt_ = Clock::now();
    fullAtSpawn_ = int(c->playerList().size()) >= MaxPlayer;
    bannersAfterSpawn_ = 1;
}

namespace {
// Screen pixels from the top down to the lowest edge of the match screen's
// top-left corner (banner, bars, name plates) as last laid out; 0 when none shows.
float belowTopLeftCorner(const FKManage* m) {
    if (!m) return 0.0f;
    float below = 0.0f;
    for (const Component* w : std::initializer_list<const Component*>{
             m->Player1NameBanner.get(), m->HealthBar.get(), m->StaminaBar.get(), m->Player1NameUI.get(),
             m->Player1NameUI2.get()}) {
        if (!w || !w->gameObject().activeInHierarchy()) continue;
        auto* rect = w->getComponent<ui::RectTransform>();
        auto* canvas = w->gameObject().root()->getComponent<ui::Canvas>();
        if (!rect || !canvas || !rect->laidOut()) continue;
        below = std::max(below, canvas->screenSize().y - rect->screenRect().min.y);
    }
    return below;
}
}  // namespace

void GlobalNetworkControl::onGUI() {
    net::NetClient* c = client();
    if (!c) return;
    const glm::vec4 white{1, 1, 1, 1}, red{1, 0, 0, 1};
    const bool connected = c->connectionState() == net::ConnectionState::Connected;
    const float line = ui::Overlay::lineHeight();
    // From the top-left corner, under the match screen's corner rather than over its banner.
    const float top = belowTopLeftCorner(ManagerFK.get());
    ui::Overlay::drawText(std::string("State: ") + c->clientStateName(), {0, top}, connected ? white : red);
    ui::Overlay::drawText("Total Player Count: " + std::to_string(c->playerList().size()), {0, top + line},
                          white);
    ui::Overlay::drawText("Ping: " + std::to_string(c->roundTripMs()), {0, top + 2 * line}, white);
}

}  // namespace rh
