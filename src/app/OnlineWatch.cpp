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
    // Counted on both sides until the copy leaves the fight: an attack thrown
    // just before one side saw the knockout still reaches the other, which
    // may have seen it first.
    auto* own = m->LocalPlayer ? m->LocalPlayer->getComponent<PlayerNetworkControl>() : nullptr;
    auto* other = m->Enemy ? m->Enemy->getComponent<PlayerNetworkControl>() : nullptr;
    if (own && other) {
        attacksBegun_ = own->attacksBegun();
        attacksArrived_ = other->attacksArrived();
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
            // The attacks this copy's fighter began, and the other's attacks
            // as they arrived here and as its mirror played them here.
            {"attacks",
             {{"begun", attacksBegun_},
              {"opponentArrived", attacksArrived_},
              {"opponentMirrorBegun", mirrorAttacksBegun_}}}};
}

}  // namespace rh::app
