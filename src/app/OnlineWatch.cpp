#include "app/OnlineWatch.h"

#include "match/FKManage.h"
#include "online/GlobalNetworkControl.h"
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
    if (!net || !m || !net->spawned) return;
    auto role = [&](const GameObject* f) {
        return f == net->HostPlayer ? "HostPlayer" : f == net->ClientPlayer ? "ClientPlayer" : "";
    };
    localFighter_ = role(m->LocalPlayer.get());
    wasMaster_ = m->LocalPlayer == net->HostPlayer;
    if (m->MatchEnded && !matchOver_) {
        matchOver_ = true;
        winnerFighter_ = role((m->playerwon ? m->LocalPlayer : m->Enemy).get());
    }
}

nlohmann::json OnlineWatch::report() const {
    return {{"master", wasMaster_},
            {"localFighter", localFighter_},
            {"winnerFighter", winnerFighter_},
            {"matchOver", matchOver_},
            {"backAtStartScene", backAtStart_}};
}

}  // namespace rh::app
