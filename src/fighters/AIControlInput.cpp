#include "fighters/AIControlInput.h"

#include <algorithm>
#include <cmath>

#include "fighters/AnimatorNames.h"
#include "fighters/BalanceRatio.h"
#include "fighters/User_Stats.h"
#include "match/FKManage.h"
#include "platform/components/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Math.h"

namespace rh {

RH_DEFINE_COMPONENT(AIControlInput)

void AIControlInput::describe(TypeBuilder<AIControlInput>& t) {
    t.field("Target", &AIControlInput::Target)
        .field("DistanceToKeep", &AIControlInput::DistanceToKeep)
        .field("DistanceToMoveBack", &AIControlInput::DistanceToMoveBack)
        .field("DistanceToDodge", &AIControlInput::DistanceToDodge)
        .field("PunchDelayTime", &AIControlInput::PunchDelayTime)
        .field("punched", &AIControlInput::punched)
        .field("blockDecided", &AIControlInput::blockDecided)
        .field("blockDecision", &AIControlInput::blockDecision)
        .field("DirDecision", &AIControlInput::DirDecision)
        .field("Stamina", &AIControlInput::Stamina)
        .field("AS_Scripts", &AIControlInput::AS_Scripts)
        .field("Anim", &AIControlInput::Anim)
        .field("PunchStyles", &AIControlInput::PunchStyles)
        .field("KickStyles", &AIControlInput::KickStyles)
        .field("KickChance", &AIControlInput::KickChance)
        .field("BlockDie", &AIControlInput::BlockDie)
        .field("DodgeChance", &AIControlInput::DodgeChance)
        .field("CornerDistance", &AIControlInput::CornerDistance)
        .field("LowClockSeconds", &AIControlInput::LowClockSeconds)
        .field("RestBalance", &AIControlInput::RestBalance)
        .field("GuardPressure", &AIControlInput::GuardPressure);
    t.method("MoveToTarget", &AIControlInput::MoveToTarget)
        .method("Attack", &AIControlInput::Attack)
        .method("RegainAttack", &AIControlInput::RegainAttack)
        .calls("RegainAttack");
}

namespace {
// The pause after an attack gets one more pending end per 1/60 s of game
// time (one per frame at 60 fps), so its length does not follow the frame rate.
constexpr float kRateFrame = 1.0f / 60.0f;
// At or below this balance ratio the fighter is off balance.
constexpr float kOffBalance = 0.3f;
}  // namespace

void AIControlInput::start() {
    AS_Scripts = getComponent<User_Stats>();
    Anim = getComponent<Animator>();
    if (GameObject* settings = engine().findWithTag("GameSettings"))
        match_ = settings->getComponent<FKManage>();
}

bool AIControlInput::mustFightBack() const {
    const glm::vec3 p = transform().position();
    // One axis is enough: with CornerDistance 2, a position of x = 2.5 and z = 0 already counts.
    if (std::abs(p.x) > CornerDistance || std::abs(p.z) > CornerDistance) return true;
    if (match_ && match_->RoundStarted && match_->minutes <= 0.0f && match_->seconds <= LowClockSeconds)
        return true;
    return false;
}

bool AIControlInput::opponentOnlyWaits() const {
    const auto* them = Target ? Target->getComponent<User_Stats>() : nullptr;
    const auto* theirAnim = Target ? Target->getComponent<Animator>() : nullptr;
    if (!them || them->Punch || them->Kick ||
        (theirAnim && theirAnim->getFloat(animnames::kAttacking) != 0.0f))
        return false;
    return them->guardUp() || them->guardBroken() || them->Stamina <= 10.0f;
}

int AIControlInput::drawStyle(const std::vector<int>& styles) {
    if (styles.empty()) return 0;
    // The upper bound of an int range is left out, so three styles give index 0, 1 or 2.
    return styles[std::size_t(engine().random().range(0, int(styles.size())))];
}

void AIControlInput::throwPunch() {
    AS_Scripts->Punch = true;
    AS_Scripts->chooseAttackStyle(drawStyle(PunchStyles));
}

void AIControlInput::throwKick() {
    AS_Scripts->Kick = true;
    AS_Scripts->chooseAttackStyle(drawStyle(KickStyles));
}

void AIControlInput::schedulePauseEnds() {
    pauseClock_ += engine().time().deltaTime();
    // Frame time is cut into 1/60 s steps: a 0.05 s frame queues three calls, while at 120 fps
    // every second frame queues one. The 0.999 lets a frame that is a rounding error short still
    // count. As the earliest call wins, more draws pull the pause towards the 0.55 s end of the
    // range.
    while (pauseClock_ >= kRateFrame * 0.999f) {
        invoke("RegainAttack", engine().random().range(0.55f, PunchDelayTime));
        pauseClock_ -= kRateFrame;
    }
}

void AIControlInput::update() {
    if (!AS_Scripts) return;
    // Overwritten every frame, so a target set on this component itself lasts only until here.
    Target = AS_Scripts->Target;
    if (!(AS_Scripts->Health > 0.0f)) return;
    if (Anim && Anim->getFloat(animnames::kBusy) == 0.0f) MoveToTarget();
    // Refreshed after the decisions: they use the ratio of the frame before.
    Stamina = fighters::balanceRatio(AS_Scripts->Health, AS_Scripts->Stamina);
}

void AIControlInput::turnTowardTarget() {
    glm::quat look = math::lookRotation(Target->transform().position() - transform().position(), math::kUp);
    // Only the turn about the vertical axis.
    look.x = 0.0f;
    look.z = 0.0f;
    // At 60 fps t is about 0.083, which eases the turn; the cap keeps a frame longer than 0.2 s
    // from overshooting.
    const float t = std::min(5.0f * engine().time().deltaTime(), 1.0f);
    transform().setRotation(math::nlerp(transform().rotation(), look, t));
}

void AIControlInput::MoveToTarget() {
    if (!AS_Scripts || !Target) return;
    User_Stats& me = *AS_Scripts;
    turnTowardTarget();

    const float d2 = math::sqrDistance(transform().position(), Target->transform().position());
    if (d2 > DistanceToKeep * DistanceToKeep) {
        // Walks in unless its health is far below its stamina (the plain
        // quotient; stamina 0 makes it infinite).
        if (me.Health / me.Stamina > 0.3f) {
            me.Speed = 0.0f;
            me.Dir = 1.0f;
        }
        me.Punch = me.Dodge = me.Kick = me.Block = false;
        return;
    }
    if (d2 < DistanceToMoveBack * DistanceToMoveBack) {
        me.Speed = 0.0f;
        me.Dir = -1.0f;
        me.Punch = false;
        me.Dodge = d2 >= DistanceToDodge * DistanceToDodge;
        me.Kick = me.Block = false;
        return;
    }
    // Fighting distance.
    if (const User_Stats* them = Target->getComponent<User_Stats>();
        them && them->guardBroken() && GuardPressure > 0.0f && me.Health > 15.0f && Stamina > 0.5f) {
        pressBrokenGuard();
        return;
    }
    const User_Stats* opponent = Target->getComponent<User_Stats>();
    if (Stamina <= kOffBalance && opponentOnlyWaits()) {
        // Off balance before an opponent that only waits behind its guard (or
        // cannot attack: a broken guard, an empty tank): nothing to evade, so
        // it stands its ground and gets its breath back (a dodge would slow
        // that down), in reach of that guard.
        me.Speed = me.Dir = 0.0f;
        me.Punch = me.Kick = me.Dodge = me.Block = false;
        return;
    }
    if (Stamina <= kOffBalance && !mustFightBack()) {
        // Off balance: back away and evade.
        me.Dir = -1.0f;
        me.Punch = false;
        me.Dodge = true;
        me.Kick = me.Block = false;
        return;
    }
    if (opponent && (opponent->Punch || opponent->Kick)) {
        if (opponent->Punch) {
            me.Speed = -1.0f;
            me.Dir = 0.0f;
            me.Dodge = false;
        }
        if (opponent->Kick) {
            me.Speed = 0.0f;
            me.Dir = -1.0f;
            me.Dodge = dodgeRoll_ < DodgeChance;
        }
        return;
    }
    Attack();
    me.Dodge = false;
    me.Speed = float(DirDecision);
    me.Dir = float(DirDecision);
}

void AIControlInput::Attack() {
    if (!AS_Scripts || !Target) return;
    User_Stats& me = *AS_Scripts;

    followUpPressure();
    // While the pause runs, every call adds another pending end of it; the
    // first to fall due ends it.
    if (punched) {
        schedulePauseEnds();
    } else {
        cancelInvoke("RegainAttack");
        pauseClock_ = 0.0f;
    }

    const User_Stats* opponent = Target->getComponent<User_Stats>();
    const Animator* opponentAnim = Target->getComponent<Animator>();
    const float opponentAttacking = opponentAnim ? opponentAnim->getFloat(animnames::kAttacking) : 0.0f;

    if (!(me.Health > 15.0f)) {
        // Low health: kicks only.
        if (punched) {
            me.Kick = me.Punch = false;
        } else {
            me.Punch = false;
            throwKick();
            punched = true;
        }
        return;
    }

    // A careful opponent lets its stamina come back before it throws again;
    // a guard is no opening worth a blow without weight either (a kick from
    // an empty tank only keeps its stamina from coming back).
    if (Stamina < RestBalance) resting_ = true;
    if (Stamina >= std::min(0.95f, RestBalance + 0.2f)) resting_ = false;
    if (opponent && (opponent->guardUp() || opponent->Dodge)) {
        if (opponentAttacking != 0.0f) {
            me.Kick = me.Punch = me.Block = false;
            if (Anim) Anim->setTrigger(animnames::kReset);
        } else if (punched || resting_ || Stamina <= kOffBalance) {
            me.Kick = me.Punch = me.Block = false;
        } else {
            me.Punch = me.Block = false;
            throwKick();
            punched = true;
            // Pressure: one draw for this kick decides whether the next blow
            // follows it at once.
            pressing_ = GuardPressure > 0.0f && engine().random().range(0.0f, 1.0f) < GuardPressure;
            pressKickSeen_ = false;
        }
        return;
    }

    if (opponentAttacking == 0.0f) {
        me.Kick = false;
        if (punched || resting_) {
            me.Punch = me.Block = false;
        } else {
            me.Block = false;
            // Some opponents open with a kick as often as with a punch.
            if (KickChance > 0.0f && engine().random().range(0.0f, 1.0f) < KickChance)
                throwKick();
            else
                throwPunch();
            punched = true;
        }
        // One draw of the die covers the opponent's next attack.
        if (!blockDecided) {
            blockDecision = engine().random().range(0, 5);
            dodgeRoll_ = engine().random().range(0.0f, 1.0f);
            blockDecided = true;
        }
        return;
    }

    // The opponent is attacking.
    me.Kick = me.Punch = false;
    blockDecided = false;
    // Free in locomotion or already in its guard, which it keeps.
    const bool free = Anim &&
                      (Anim->currentStateIs(animnames::state::kLocomotion) ||
                       Anim->currentStateIs(animnames::state::kBlock)) &&
                      Anim->getFloat(animnames::kAttacking) == 0.0f;
    const bool dieSays = Stamina > 0.3f ? blockDecision >= BlockDie : blockDecision >= BlockDie + 1;
    me.Block = free && Stamina > 0.1f && dieSays;
}

void AIControlInput::followUpPressure() {
    if (!pressing_ || !punched) return;
    const bool attacking = Anim && Anim->getFloat(animnames::kAttacking) != 0.0f;
    if (attacking) {
        pressKickSeen_ = true;
    } else if (pressKickSeen_) {
        // The kick is over: the pause is skipped.
        pressing_ = pressKickSeen_ = false;
        punched = false;
    }
}

void AIControlInput::pressBrokenGuard() {
    // A guard just broken is an opening: kick after kick while it lasts and
    // the blows still carry weight (balance above a half). A fresh press every other frame (the
    // fighter holds it until it can throw), so the blows come as fast as
    // they can.
    User_Stats& me = *AS_Scripts;
    me.Block = me.Dodge = false;
    me.Speed = me.Dir = 0.0f;
    if (me.Punch || me.Kick) {
        me.Punch = me.Kick = false;
    } else {
        // Its heaviest kick: the opening is worth the time it takes.
        me.Kick = true;
        me.chooseAttackStyle(KickStyles.empty() ? 0
                                                : *std::max_element(KickStyles.begin(), KickStyles.end()));
    }
    punched = true;
}

void AIControlInput::RegainAttack() {
    punched = false;
    pressing_ = pressKickSeen_ = false;
    DirDecision = engine().random().range(-1, 1);
}

}  // namespace rh
