#include "online/PlayerNetworkControl.h"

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
        .field("SycStamina", &PlayerNetworkControl::SycStamina)
        .field("SycStyle", &PlayerNetworkControl::SycStyle)
        .field("SycMove", &PlayerNetworkControl::SycMove);
    t.method("SetName", &PlayerNetworkControl::SetName);
}

namespace {
using online::FighterMove;
using online::MoveKind;

// A mirror that has not taken an arrived move by then is out of step with
// its owner: still in a move it began late, or reeling from a blow that
// landed here and not on the owner's device. The owner's move wins: it is
// played at once.
constexpr float kArrivedMoveWait = 0.1f;
// Sends that carry each move: the transport drops unreliable data now and
// then (a lossy link, its own throttle when round trips grow), and one of
// these four gets through but once in ten thousand moves at 10 % loss.
constexpr int kSendsPerMove = 4;
}  // namespace

// A fighter without a network view counts as not owned, so update() treats it as a mirror.
bool PlayerNetworkControl::ownedHere() const {
    auto* view = getComponent<net::NetworkView>();
    return view && view->isMine();
}

void PlayerNetworkControl::update() {
    // Tested afresh every frame: the owner keeps its record under local control.
    if (!AS_Scripts) return;
    auto* anim = AS_Scripts->getComponent<Animator>();
    const FighterMove began = anim ? starts_.look(*anim) : FighterMove{};
    attacksBegun_ += began.attack();
    if (ownedHere()) {
        if (began.kind != MoveKind::None) {
            latest_ = began;
            ++movesBegun_;
            sendsLeft_ = kSendsPerMove;
        }
        return;
    }
    if (anim) holdArrivedMove(*anim, began);
    AS_Scripts->Speed = SycSpeed;
    AS_Scripts->Dir = SycDir;
    AS_Scripts->Block = SycBlock;
    AS_Scripts->Health = SycHealth;
    AS_Scripts->Stamina = SycStamina;
}

void PlayerNetworkControl::holdArrivedMove(Animator& anim, const FighterMove& began) {
    if (began.kind != MoveKind::None && began.kind == arrived_.kind) arrived_ = {};
    if (arrived_.kind != MoveKind::None) {
        arrivedFor_ += engine().time().deltaTime();
        if (arrivedFor_ >= kArrivedMoveWait) {
            // Played by name, and the press let go: the fighter record would
            // otherwise hold it and throw the attack a second time.
            if (AS_Scripts->Alive) starts_.play(anim, arrived_);
            AS_Scripts->clearInputs();
            arrived_ = {};
        }
    }
    AS_Scripts->Punch = arrived_.kind == MoveKind::Punch;
    AS_Scripts->Kick = arrived_.kind == MoveKind::Kick;
    AS_Scripts->Dodge = arrived_.kind == MoveKind::Dodge;
    if (arrived_.attack()) AS_Scripts->chooseAttackStyle(arrived_.style);
}

void PlayerNetworkControl::onSerializeView(net::NetStream& s) {
    if (s.isWriting()) {
        if (!AS_Scripts) return;
        FighterMove sent;
        if (sendsLeft_ > 0) {
            sent = latest_;
            --sendsLeft_;
        }
        s.write(AS_Scripts->Speed);
        s.write(AS_Scripts->Dir);
        s.write(sent.kind == MoveKind::Dodge);
        s.write(AS_Scripts->Block);
        s.write(sent.kind == MoveKind::Punch);
        s.write(sent.kind == MoveKind::Kick);
        s.write(AS_Scripts->Health);
        s.write(AS_Scripts->Stamina);
        s.write(std::int32_t(sent.style));
        s.write(movesBegun_);
        return;
    }
    // In the block's order; the first value of another type ends the read.
    const std::int32_t moveBefore = SycMove;
    const bool whole = s.read(SycSpeed) && s.read(SycDir) && s.read(SycDodge) && s.read(SycBlock) &&
                       s.read(SycPunch) && s.read(SycKick) && s.read(SycHealth) && s.read(SycStamina) &&
                       s.read(SycStyle) && s.read(SycMove);
    // A move arrives once, with the first send that carries its number.
    if (!whole || SycMove == moveBefore) return;
    const MoveKind kind = SycKick    ? MoveKind::Kick
                          : SycPunch ? MoveKind::Punch
                          : SycDodge ? MoveKind::Dodge
                                     : MoveKind::None;
    if (kind == MoveKind::None) return;  // every send that carried it was lost
    attacksArrived_ += kind != MoveKind::Dodge;
    arrived_ = {kind, kind == MoveKind::Dodge ? 0 : int(SycStyle)};
    arrivedFor_ = 0.0f;
}

// `playerID` is the sender's actor number. If the client knows no such player, the object keeps
// its name.
void PlayerNetworkControl::SetName(int playerID) {
    auto* client = engine().service<net::NetClient>();
    if (!client) return;
    if (const net::NetPlayer* p = client->player(playerID)) gameObject().setName(p->name);
}

}  // namespace rh
