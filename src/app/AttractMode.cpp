#include "app/AttractMode.h"

#include "fighters/AIControlInput.h"
#include "fighters/HitReaction.h"
#include "fighters/User_Stats.h"
#include "match/FKManage.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace rh::app {

RH_DEFINE_COMPONENT(AttractDirector)

void AttractDirector::describe(TypeBuilder<AttractDirector>&) {}

namespace {
// The player's side fights with one fixed tuning, a match for the middle of
// the ladder: the early opponents lose to it, the late ones beat it.
AIControlInput* giveComputerPlayer(GameObject& fighter) {
    if (auto* ai = fighter.getComponent<AIControlInput>()) return ai;
    auto* ai = fighter.addComponent<AIControlInput>();
    ai->setEnabled(false);
    ai->DistanceToKeep = 1.0f;
    ai->DistanceToMoveBack = 0.71f;
    ai->DistanceToDodge = 0.45f;
    ai->PunchDelayTime = 0.35f;
    if (auto* reach = fighter.getComponent<HitReaction>()) reach->DistanceToReact = 1.04f;
    return ai;
}
}  // namespace

void AttractDirector::start() {
    manager_ = engine().findObjectOfType<FKManage>(true);
    if (!manager_ || !manager_->LocalPlayer) return;
    aiFighter_ = manager_->LocalPlayer;
    localAI_ = giveComputerPlayer(*aiFighter_);
    localAI_->setEnabled(false);
}

void AttractDirector::update() {
    // Runs after the match manager (it joined the scene last), so the
    // keyboard reading that ControlSetup switched on is off again before
    // the next physics step.
    if (!manager_ || !localAI_ || !manager_->LocalPlayer) return;
    if (manager_->LocalPlayer != aiFighter_) {
        // Online, the local fighter is known only once both players are in:
        // the computer player moves to it, and leaves the other device's
        // fighter to its owner.
        engine().destroy(localAI_.get());
        aiFighter_ = manager_->LocalPlayer;
        localAI_ = giveComputerPlayer(*aiFighter_);
    }
    if (auto* stats = manager_->LocalPlayer->getComponent<User_Stats>()) stats->SetInput = false;
    localAI_->setEnabled(manager_->RoundStarted);
}

bool enableAttractMode(Engine& engine) {
    auto* manager = engine.findObjectOfType<FKManage>(true);
    if (!manager || !manager->LocalPlayer) {
        logError("--ai-both needs a fight scene with a match manager");
        return false;
    }
    if (engine.findObjectOfType<AttractDirector>(true)) return true;
    GameObject* director = engine.createObject("AttractDirector");
    director->addComponent<AttractDirector>();
    // The name plates show "(AI)" for a fighter that carries the computer
    // player, so it joins before the plates are written.
    giveComputerPlayer(*manager->LocalPlayer);
    return true;
}

}  // namespace rh::app
