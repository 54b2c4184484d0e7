#include "online/PlayerNetworkControl.h"

#include "fighters/AnimatorNames.h"
#include "fighters/User_Stats.h"
#include "platform/components/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/net/NetClient.h"

namespace rh {

RH_DEFINE_COMPONENT(PlayerNetworkControl)

void PlayerNetworkControl::describe(TypeBuilder<PlayerNetworkControl>& t) {
    t.field("AS_Scripts", &PlayerNetworkControl::AS_Scripts)
        .field("SycSpeed", &PlayerNetworkControl::SycSpeed)
        .field("SycDir", &PlayerNetworkControl::SycDir)
        .field("SycDodge", &PlayerNetworkControl::SycDodge)
        .field("SycBlock", &PlayerNetworkControl::SycBlock)
        .field("SycPunch", &PlayerNetworkControl::SycPunch)
        .field("SycKick", &PlayerNetworkControl::SycKick)
        .field("SycHealth", &PlayerNetworkControl::SycHealth)
        .field("SycStamina", &PlayerNetworkControl::SycStamina);
    t.method("SetName", &PlayerNetworkControl::SetName);
}

bool PlayerNetworkControl::ownedHere() const {
    auto* view = getComponent<net::NetworkView>();
    return view && view->isMine();
}

void PlayerNetworkControl::update() {
    // Tested afresh every frame: the owner keeps its record under local control.
    if (!AS_Scripts) return;
    const bool began = attackBegan();
    if (ownedHere()) {
        pressesMade_ += (AS_Scripts->Punch && !lastPunch_) + (AS_Scripts->Kick && !lastKick_);
        lastPunch_ = AS_Scripts->Punch;
        lastKick_ = AS_Scripts->Kick;
        punchLatched_ = punchLatched_ || AS_Scripts->Punch;
        kickLatched_ = kickLatched_ || AS_Scripts->Kick;
        return;
    }
    AS_Scripts->Speed = SycSpeed;
    AS_Scripts->Dir = SycDir;
    AS_Scripts->Dodge = SycDodge;
    AS_Scripts->Block = SycBlock;
    AS_Scripts->Punch = SycPunch;
    AS_Scripts->Kick = SycKick;
    AS_Scripts->Health = SycHealth;
    AS_Scripts->Stamina = SycStamina;
    holdReceivedPresses(began);
}

namespace {
constexpr float kMirrorPressWait = 1.0f;
}

bool PlayerNetworkControl::attackBegan() {
    const Animator* anim = AS_Scripts->getComponent<Animator>();
    const bool attacking = anim && anim->getFloat(animnames::kAttacking) > 0.0f;
    const bool began = attacking && !wasAttacking_;
    wasAttacking_ = attacking;
    attacksBegun_ += began;
    return began;
}

void PlayerNetworkControl::holdReceivedPresses(bool began) {
    if (!punchPending_ && !kickPending_) return;
    pendingFor_ += engine().time().deltaTime();
    if (began || pendingFor_ >= kMirrorPressWait) {
        punchPending_ = kickPending_ = false;
        return;
    }
    AS_Scripts->Punch = AS_Scripts->Punch || punchPending_;
    AS_Scripts->Kick = AS_Scripts->Kick || kickPending_;
}

void PlayerNetworkControl::onSerializeView(net::NetStream& s) {
    if (s.isWriting()) {
        if (!AS_Scripts) return;
        s.write(AS_Scripts->Speed);
        s.write(AS_Scripts->Dir);
        s.write(AS_Scripts->Dodge);
        s.write(AS_Scripts->Block);
        s.write(AS_Scripts->Punch || punchLatched_);
        s.write(AS_Scripts->Kick || kickLatched_);
        punchLatched_ = kickLatched_ = false;
        s.write(AS_Scripts->Health);
        s.write(AS_Scripts->Stamina);
        return;
    }
    // In the block's order; the first value of another type ends the read.
    const bool punchBefore = SycPunch, kickBefore = SycKick;
    s.read(SycSpeed) && s.read(SycDir) && s.read(SycDodge) && s.read(SycBlock) && s.read(SycPunch) &&
        s.read(SycKick) && s.read(SycHealth) && s.read(SycStamina);
    const bool punched = SycPunch && !punchBefore, kicked = SycKick && !kickBefore;
    pressesReceived_ += punched + kicked;
    if (punched || kicked) {
        punchPending_ = punchPending_ || punched;
        kickPending_ = kickPending_ || kicked;
        pendingFor_ = 0.0f;
    }
}

void PlayerNetworkControl::SetName(int playerID) {
    auto* client = engine().service<net::NetClient>();
    if (!client) return;
    if (const net::NetPlayer* p = client->player(playerID)) gameObject().setName(p->name);
}

}  // namespace rh
