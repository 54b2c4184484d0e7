// How an online match ends when the network fails it. Checked every frame
// from the lobby on:
// - this device's connection is gone (the service says so, or the server
//   has not been heard for SilenceLimit seconds): "Connection lost", nobody
//   wins and nothing is paid;
// - after the hand-out, the opponent is gone from the room, or its fighter's
//   stream has not come for SilenceLimit seconds (or, from a peer that has
//   never streamed, for FirstStreamLimit seconds since the hand-out):
//   "Opponent left", a win by forfeit with the online win's reward, the bell.
// Either way the fight stops where it stands, this device's fighter stays
// its own (nothing from the network is copied into it any more) and the
// panel's button, Escape or the pad's Back lead to the main menu.
#include <cmath>

#include "fighters/AIControlInput.h"
#include "fighters/User_Stats.h"
#include "match/FKManage.h"
#include "online/BlowLimit.h"
#include "online/GlobalNetworkControl.h"
#include "online/MovementSync.h"
#include "online/PlayerNetworkControl.h"
#include "platform/components/Sound.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/NetworkView.h"
#include "platform/ui/Text.h"

namespace rh {

namespace {

template <class T>
void disableOn(GameObject* fighter) {
    if (!fighter) return;
    if (auto* c = fighter->getComponent<T>()) c->setEnabled(false);
}

void standDown(GameObject* fighter) {
    if (!fighter) return;
    disableOn<PlayerNetworkControl>(fighter);
    disableOn<MovementSync>(fighter);
    disableOn<AIControlInput>(fighter);
    if (auto* s = fighter->getComponent<User_Stats>()) {
        s->SetInput = false;
        s->clearInputs();
    }
}

// The server's acknowledgements and pings come several times a second.
constexpr std::uint32_t kServerAnswersMs = 1000;

net::NetworkView* viewOf(GameObject* fighter) {
    return fighter ? fighter->getComponent<net::NetworkView>() : nullptr;
}

}  // namespace

void GlobalNetworkControl::guardDamageCalls() {
    const float largest = online::largestBlow({HostPlayer.get(), ClientPlayer.get()});
    for (GameObject* f : {HostPlayer.get(), ClientPlayer.get()}) {
        net::NetworkView* view = viewOf(f);
        if (!view) continue;
        const std::string name = f->path();
        view->setCallCheck(
            [name, largest](const std::string& method, const std::vector<net::TypedValue>& args) {
                return online::checkDamageCall(name, method, args, largest);
            });
    }
}

void GlobalNetworkControl::watchForDrops() {
    if (drop_ != Drop::None) {
        Input& in = engine().input();
        if (in.getKeyDown("Escape") || in.getKeyDown("pad_back")) BackToMenu();
        return;
    }
    net::NetClient* c = client();
    // Only a connection this device has made and not chosen to close, and
    // only before the match is decided: after a knockout the connection may
    // go (the loser's copy, holding the room server, leaves first) and the
    // result stands; the end of the match leaves the scene as ever.
    if (!c || Exiting || (ManagerFK && (ManagerFK->exiting || ManagerFK->MatchEnded))) return;
    if (!Connected) {
        // Never reached the lobby: every try to connect has failed.
        const bool failed = c->connectionState() == net::ConnectionState::Disconnected &&
                            (c->clientState() == net::ClientState::Disconnected ||
                             c->clientState() == net::ClientState::Refused);
        if (failed) endOnDrop(Drop::ConnectionLost);
        return;
    }
    const double silence = double(SilenceLimit);
    if (!c->connected() || c->msSinceServerHeard() >= silence * 1000.0) {
        endOnDrop(Drop::ConnectionLost);
        return;
    }
    if (!spawned || !fullAtSpawn_ || !ManagerFK) return;
    GameObject* opponent = ManagerFK->Enemy.get();
    net::NetworkView* view = viewOf(opponent);
    const double sinceSpawn = std::chrono::duration<double>(Clock::now() - spawnedAt_).count();
    const double sinceStream = view ? c->secondsSinceStream(view->viewID) : 0.0;
    const bool neverStreamed = std::isinf(sinceStream);
    // Silent while the server still answers: when the server goes, the
    // opponent's stream stops with it, and that is this device's loss.
    const bool silent = view && c->msSinceServerHeard() < kServerAnswersMs &&
                        (neverStreamed ? sinceSpawn >= double(FirstStreamLimit) : sinceStream >= silence);
    if (int(c->playerList().size()) < MaxPlayer || silent) endOnDrop(Drop::OpponentLeft);
}

void GlobalNetworkControl::endOnDrop(Drop drop) {
    drop_ = drop;
    const bool lost = drop == Drop::ConnectionLost;
    logInfo(lost ? "Connection lost" : "Opponent left");
    stopFight();
    if (!lost && ManagerFK) {
        // A win by forfeit: the online win's reward, as a knockout gives it.
        ManagerFK->playerwon = true;
        ManagerFK->MatchEnded = true;
        if (ManagerFK->OnlineReward && !ManagerFK->AddedReward) {
            sound::playClipAtPoint(engine(), ManagerFK->StartingBell, transform().position(), 1.0f);
            ManagerFK->AddedReward = true;
        }
        // Nobody else is in the room: leave it, staying connected until the
        // player goes back to the menu.
        if (auto* c = client()) c->leaveRoom(false);
    }
    // A connection given up for silence is closed here too, so the status
    // line says so (the transport would take longer to notice).
    if (lost)
        if (auto* c = client()) c->disconnect();
    if (NetUI) NetUI->setActive(false);
    if (GameObject* panel = (lost ? ConnectionLostUI : OpponentLeftUI).get()) panel->setActive(true);
}

void GlobalNetworkControl::stopFight() {
    // The match manager stops (no clock, no knockout test, no end of the
    // match to wait for) and both fighters stand where they are.
    if (ManagerFK) ManagerFK->setEnabled(false);
    standDown(HostPlayer.get());
    standDown(ClientPlayer.get());
}

void GlobalNetworkControl::BackToMenu() {
    engine().time().timeScale = 1.0f;
    if (auto* c = client()) c->disconnect();
    engine().loadScene("main_menu");
}

void GlobalNetworkControl::nameBanners() {
    // Each fighter goes by its scene name on both devices, the same on both:
    // the names the players chose are known only on their own devices, and
    // the network names ("Player Name") tell nobody apart. Written on the
    // frame after the hand-out, once the match manager has written its own.
    // The manager writes the plates under the bars from the network names
    // when a match starts; whenever it has, they get the banners' names.
    if (!ManagerFK) return;
    auto nameOf = [&](const ObjectRef& f) { return f == HostPlayer ? hostName_ : clientName_; };
    if (bannersAfterSpawn_ >= 0 && bannersAfterSpawn_-- == 0) {
        ManagerFK->Player1Name = nameOf(ManagerFK->LocalPlayer);
        ManagerFK->Player2Name = nameOf(ManagerFK->Enemy);
        if (ManagerFK->Player1NameBanner) ManagerFK->Player1NameBanner->setText(ManagerFK->Player1Name);
        if (ManagerFK->Player2NameBanner) ManagerFK->Player2NameBanner->setText(ManagerFK->Player2Name);
        bannersNamed_ = true;
    }
    if (!bannersNamed_ || !ManagerFK->AppliedName) return;
    const std::string first = nameOf(ManagerFK->LocalPlayer), second = nameOf(ManagerFK->Enemy);
    if (ManagerFK->Player1Name == first && ManagerFK->Player2Name == second) return;
    ManagerFK->Player1Name = first;
    ManagerFK->Player2Name = second;
    ManagerFK->ShowNamePlates();
}

}  // namespace rh
