#include "app/OnlineWatch.h"

#include <chrono>

#include "match/FKManage.h"
#include "online/GlobalNetworkControl.h"
#include "online/PlayerNetworkControl.h"
#include "platform/core/Engine.h"

namespace rh::app {

OnlineWatch::OnlineWatch(Engine& engine) : engine_(engine) {
    online_ = engine_.findObjectOfType<GlobalNetworkControl>(true) != nullptr;
    if (engine_.activeScene()) startScene_ = engine_.activeScene()->name;
}

void OnlineWatch::afterFrame() {
    if (!online_ || backAtStart_) return;
    const std::string scene = engine_.activeScene() ? engine_.activeScene()->name : std::string();
    if (scene != startScene_) {
        backAtStart_ = matchOver_ && !engine_.buildList().empty() && scene == engine_.buildList().front();
        if (!backAtStart_) online_ = matchOver_;  // left some other way: nothing more to watch
        return;
    }
    auto* net = engine_.findObjectOfType<GlobalNetworkControl>(true);
    auto* m = engine_.findObjectOfType<FKManage>(true);
    if (!net || !m) return;
    if (!net->spawned) {
        // A connection lost before the hand-out ends the run too.
        if (drop_.empty() && net->drop() == GlobalNetworkControl::Drop::ConnectionLost) {
            drop_ = "disconnected";
            noteDropTime();
        }
        return;
    }
    auto role = [&](const GameObject* f) {
        return f == net->HostPlayer ? "HostPlayer" : f == net->ClientPlayer ? "ClientPlayer" : "";
    };
    localFighter_ = role(m->LocalPlayer.get());
    wasMaster_ = m->LocalPlayer == net->HostPlayer;
    if (drop_.empty() && net->drop() != GlobalNetworkControl::Drop::None) {
        drop_ = net->drop() == GlobalNetworkControl::Drop::ConnectionLost ? "disconnected" : "forfeit";
        noteDropTime();
    }
    // Counted up to the end of the match (after it the fighters' inputs
    // no longer matter, and the copies leave at different moments).
    auto* own = m->LocalPlayer ? m->LocalPlayer->getComponent<PlayerNetworkControl>() : nullptr;
    auto* other = m->Enemy ? m->Enemy->getComponent<PlayerNetworkControl>() : nullptr;
    if (!matchOver_ && own && other) {
        attacksMade_ = own->attackPressesMade();
        attacksReceived_ = other->attackPressesReceived();
        attacksBegun_ = own->attacksBegun();
        mirrorAttacksBegun_ = other->attacksBegun();
    }
    if (m->MatchEnded && !matchOver_) {
        matchOver_ = true;
        winnerFighter_ = role((m->playerwon ? m->LocalPlayer : m->Enemy).get());
    }
}

void OnlineWatch::noteDropTime() {
    dropGameTime_ = engine_.time().gameTime;
    // On the system clock, for a test that made the drop to compare with.
    dropUnixMs_ = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
}

nlohmann::json OnlineWatch::report() const {
    return {{"master", wasMaster_},
            {"localFighter", localFighter_},
            {"winnerFighter", winnerFighter_},
            {"matchOver", matchOver_},
            {"backAtStartScene", backAtStart_},
            {"drop", drop_.empty() ? nlohmann::json(nullptr) : nlohmann::json(drop_)},
            {"dropGameTime", dropGameTime_},
            {"dropUnixMs", dropUnixMs_},
            // This copy's fighter's attack presses and attacks, and the
            // other's presses as they arrived here and attacks as its mirror
            // played them here.
            {"attacks",
             {{"pressesMade", attacksMade_},
              {"begun", attacksBegun_},
              {"opponentPressesReceived", attacksReceived_},
              {"opponentMirrorBegun", mirrorAttacksBegun_}}}};
}

}  // namespace rh::app
