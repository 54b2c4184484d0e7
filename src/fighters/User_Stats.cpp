#include "fighters/User_Stats.h"

#include <algorithm>

#include "content/FighterBody.h"
#include "fighters/AnimatorNames.h"
#include "fighters/AnimatorStateField.h"
#include "fighters/HitReaction.h"
#include "match/FKManage.h"
#include "platform/components/Motion.h"
#include "platform/components/Sound.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Math.h"

namespace rh {

namespace {
// Gameplay rates given per frame are applied per 1/60 s of game time, so a
// match plays the same at any frame rate (and as written at 60 fps).
constexpr float kRateFrame = 1.0f / 60.0f;
// How long a press that cannot be acted on yet waits to be taken.
constexpr float kPressWait = 0.45f;
// The guard break's stagger is the body-blow reaction.
constexpr float kStaggerHitID = 2.0f;
}  // namespace

RH_DEFINE_COMPONENT(User_Stats)

void User_Stats::describe(TypeBuilder<User_Stats>& t) {
    t.field("anim", &User_Stats::anim)
        .field("stateInfo", &User_Stats::stateInfo)
        .field("HIT_React", &User_Stats::HIT_React)
        .field("SetInput", &User_Stats::SetInput)
        .field("SetStamina", &User_Stats::SetStamina)
        .field("InvertedControl", &User_Stats::InvertedControl)
        .field("Target", &User_Stats::Target)
        .field("Is_enemy", &User_Stats::Is_enemy)
        .field("UserCam", &User_Stats::UserCam)
        .field("CameraTracker", &User_Stats::CameraTracker)
        .field("CineTracker", &User_Stats::CineTracker)
        .field("DistanceToStay", &User_Stats::DistanceToStay)
        .field("Speed", &User_Stats::Speed)
        .field("Dir", &User_Stats::Dir)
        .field("Dodge", &User_Stats::Dodge)
        .field("Block", &User_Stats::Block)
        .field("Punch", &User_Stats::Punch)
        .field("Kick", &User_Stats::Kick)
        .field("actionID", &User_Stats::actionID)
        .field("styleID", &User_Stats::styleID)
        .field("Health", &User_Stats::Health)
        .field("Stamina", &User_Stats::Stamina)
        .field("Alive", &User_Stats::Alive)
        .field("staminaReductionValue", &User_Stats::staminaReductionValue)
        .field("ClosestApart", &User_Stats::ClosestApart)
        .field("BlockStaminaCost", &User_Stats::BlockStaminaCost)
        .field("GuardRecovery", &User_Stats::GuardRecovery)
        .field("GuardBreakTime", &User_Stats::GuardBreakTime)
        .field("GuardBreakSFX", &User_Stats::GuardBreakSFX)
        .field("Power", &User_Stats::Power)
        .field("Quickness", &User_Stats::Quickness)
        .field("Endurance", &User_Stats::Endurance)
        .field("Toughness", &User_Stats::Toughness)
        .field("Regeneration", &User_Stats::Regeneration);
}

void User_Stats::start() {
    // The target is taken once: later changes of the manager's picks do not
    // move it.
    if (FKManage* manager = findMatchManager()) Target = Is_enemy ? manager->LocalPlayer : manager->Enemy;
    anim = getComponent<Animator>();
    HIT_React = getComponent<HitReaction>();
}

FKManage* User_Stats::findMatchManager() const {
    // A manager that is switched off (waiting for an online start) has still
    // chosen the fighters: any manager on an active object will do.
    for (FKManage* m : engine().findObjectsOfType<FKManage>(true))
        if (m->gameObject().activeInHierarchy()) return m;
    return nullptr;
}

void User_Stats::chooseAttackStyle(int style) { styleID = style < 0 ? 0 : style > 4 ? 4 : style; }

void User_Stats::holdForImpact(float seconds) { impactHold_ = std::max(impactHold_, seconds); }

void User_Stats::clearInputs() {
    Speed = Dir = 0.0f;
    Dodge = Block = Punch = Kick = false;
    punchWaiting_ = kickWaiting_ = 0.0f;
    punchHeld_ = kickHeld_ = 0.0f;
}

void User_Stats::soakBlow(float damage, bool costStamina) {
    if (!(damage > 0.0f)) return;
    const bool stood = guardUp();
    const float after = Stamina - damage * BlockStaminaCost / std::max(Endurance, 0.01f);
    if (costStamina) Stamina = after;
    if (after <= 10.0f && stood) breakGuard();
}

void User_Stats::breakGuard() {
    guardDown_ = GuardBreakTime;
    guardBreakAge_ = 0.0f;
    ++guardBreaks_;
    if (anim) {
        anim->setFloat(animnames::kHitID, kStaggerHitID);
        anim->setTrigger(animnames::kHit);
        anim->setBool(animnames::kBlock, false);
    }
    sound::playClipAtPoint(engine(), GuardBreakSFX, transform().position(), 1.0f);
}

void User_Stats::update() {
    const float step = engine().time().deltaTime();
    guardDown_ = std::max(0.0f, guardDown_ - step);
    guardBreakAge_ += step;
    if (!anim) return;
    // A fighter that is down stops where it fell: whoever drove it, its last
    // inputs no longer walk it anywhere.
    if (!Alive) clearInputs();
    AssignStats();
    ActionDetail();
    // Also on frames without a physics step (high frame rates).
    if (Alive) keepBodiesApart();
    if (impactHold_ > 0.0f) {
        // Frozen for the hold's share of this frame, so the hit-stop lasts
        // the same game time at any frame rate.
        const float dt = engine().time().deltaTime();
        const float frozen = std::min(impactHold_, dt);
        impactHold_ -= frozen;
        if (dt > 0.0f) anim->setSpeed(anim->speed() * (1.0f - frozen / dt));
    }
}

void User_Stats::fixedUpdate() {
    if (!Alive) {
        clearInputs();
    } else if (SetInput) {
        InputStats();
        MoveBack();
        MoveForward();
    } else {
        refreshStateInfo();
        PlayerRetargetting();
    }
    if (SetStamina) StaminaSystem();
    if (Alive) keepBodiesApart();
}

void User_Stats::keepBodiesApart() {
    // Every later move this step (a lunge's root motion included) stops
    // short of the opponent's body as well.
    if (auto* body = getComponent<FighterBody>()) {
        body->clearOf = Target;
        body->keepClear = ClosestApart;
    }
    if (!Target || ClosestApart <= 0.0f) return;
    glm::vec3 away = transform().position() - Target->transform().position();
    away.y = 0.0f;
    const float d = glm::length(away);
    // The fighter whose step finds the overlap takes all of it; the other
    // then finds none.
    if (d < ClosestApart && d > 1e-4f) moveObject(gameObject(), away * ((ClosestApart - d) / d));
}

void User_Stats::refreshStateInfo() {
    if (anim) stateInfo = anim->currentState();
}

bool User_Stats::inLocomotionOrGuard() const {
    // The guard counts as free movement for the block: a held block stays
    // held instead of dropping to locomotion and back every few frames.
    return stateInfo.isName(animnames::state::kLocomotion) || stateInfo.isName(animnames::state::kBlock);
}

bool User_Stats::readyToAttack(bool kick) const {
    // Kicks also come straight out of the guard; punches only from free movement.
    const bool state = kick ? inLocomotionOrGuard() : stateInfo.isName(animnames::state::kLocomotion);
    return state && !(anim && anim->isInTransition());
}

float User_Stats::attacking() const { return anim ? anim->getFloat(animnames::kAttacking) : 0.0f; }

float User_Stats::sqrDistanceToTarget() const {
    return math::sqrDistance(transform().position(), Target->transform().position());
}

void User_Stats::AssignStats() {
    refreshStateInfo();
    const float sign = InvertedControl ? -1.0f : 1.0f;
    anim->setFloat(animnames::kX, sign * Speed);
    anim->setFloat(animnames::kY, sign * Dir);
    // Dodges are only taken from free movement.
    anim->setBool(animnames::kDodge, Dodge && stateInfo.isName(animnames::state::kLocomotion));
    anim->setBool(animnames::kBlock, guardUp());
    // An attack asked for while the fighter cannot start it (mid-attack,
    // reeling, leaving the guard) is held until it can, for a moment: the
    // computer's and the touch buttons' one-frame presses are not lost.
    const float dt = engine().time().deltaTime();
    if (Punch && !lastPunch_) punchHeld_ = kPressWait;
    if (Kick && !lastKick_) kickHeld_ = kPressWait;
    lastPunch_ = Punch;
    lastKick_ = Kick;
    const bool punch = Punch || punchHeld_ > 0.0f;
    const bool kick = Kick || kickHeld_ > 0.0f;
    if (readyToAttack(false)) punchHeld_ = 0.0f;
    if (readyToAttack(true)) kickHeld_ = 0.0f;
    punchHeld_ = std::max(0.0f, punchHeld_ - dt);
    kickHeld_ = std::max(0.0f, kickHeld_ - dt);
    anim->setBool(animnames::kPunch, punch);
    anim->setBool(animnames::kKick, kick);
    anim->setFloat(animnames::kStyle, float(styleID));
}

void User_Stats::ActionDetail() {
    const bool punch = anim->getBool(animnames::kPunch);
    const bool kick = anim->getBool(animnames::kKick);
    const bool dodge = anim->getBool(animnames::kDodge);
    if (punch) actionID = 0;
    if (kick) actionID = 1;
    if (dodge) {
        actionID = 2;
        staminaReductionValue = 10.0f;
    } else {
        // The rate of the last action stays until another action replaces it.
        switch (actionID) {
            case 0: {
                const float damage = HIT_React ? HIT_React->Damage : 0.0f;
                staminaReductionValue = damage > 3.0f ? 35.0f : damage > 2.0f ? 20.0f : 5.0f;
                break;
            }
            case 1:
                staminaReductionValue = 35.0f;
                break;
            case 2:
                staminaReductionValue = 10.0f;
                break;
            default:
                break;
        }
    }

    if (Stamina < 10.0f) {
        anim->setSpeed(0.65f * Quickness);
    } else if (Stamina < 20.0f) {
        anim->setSpeed(0.7f * Quickness);
    } else if (Stamina < 40.0f) {
        anim->setSpeed(0.9f * Quickness);
    } else if (Stamina < 60.0f) {
        anim->setSpeed(1.0f * Quickness);
    } else {
        anim->setSpeed(1.2f * Quickness);
        // A rested fighter slowly heals between 10 and 70: 0.02 per 1/60 s.
        if (Alive && Health > 10.0f && Health < 70.0f)
            Health += 0.02f * Regeneration * engine().time().deltaTime() / kRateFrame;
    }
}

void User_Stats::InputStats() {
    Input& input = engine().input();
    Speed = -input.getAxis("Vertical");
    Dir = input.getAxis("Horizontal");
    if (Dir < 0.0f) PlayerRetargetting();

    refreshStateInfo();
    if (inLocomotionOrGuard()) {
        PlayerRetargetting();
        Dodge = input.getButtonDown("Dodge");
        // Too tired to block, or the guard is broken: the button is not even read.
        Block = Stamina > 10.0f && !guardBroken() && input.getButton("Block");
    } else {
        Dodge = false;
        Block = false;
    }

    // A press waits (once per frame: the frame's later steps see the same
    // press) until the fighter can act on it, so quick sequences are not lost.
    const float dt = engine().time().deltaTime();
    punchWaiting_ = std::max(0.0f, punchWaiting_ - dt);
    kickWaiting_ = std::max(0.0f, kickWaiting_ - dt);
    const bool punchPressed = input.getButtonDown("Punch");
    const bool kickPressed = input.getButtonDown("Kick");
    const std::uint64_t frame = engine().frameCount();
    if (frame != pressFrame_) {
        if (punchPressed) punchWaiting_ = kPressWait;
        if (kickPressed) kickWaiting_ = kPressWait;
        if (punchPressed || kickPressed) pressFrame_ = frame;
    }

    // Only the peak of an attack locks out the next one.
    if (attacking() == 1.0f || Stamina <= 10.0f) {
        Punch = false;
        Kick = false;
        return;
    }
    // Taken only when the controller can start it now; otherwise it waits.
    // Once taken it stays set for the rest of the frame's physics steps, so
    // the frame's animation update sees it.
    Punch = readyToAttack(false) && !Block && (punchWaiting_ > 0.0f || punchTaken_ == frame);
    if (Punch && punchTaken_ != frame) {
        styleID = engine().random().range(0, 5);
        punchWaiting_ = 0.0f;
        punchTaken_ = frame;
    }
    Kick = readyToAttack(true) &&
           (kickWaiting_ > 0.0f || kickTaken_ == frame);  // a kick may come out of a block
    if (Kick && kickTaken_ != frame) {
        styleID = engine().random().range(0, 5);
        kickWaiting_ = 0.0f;
        kickTaken_ = frame;
    }
}

void User_Stats::MoveBack() {
    if (!Target) return;
    if (sqrDistanceToTarget() < DistanceToStay * DistanceToStay) {
        const float dt = engine().time().deltaTime();
        moveObject(gameObject(), -transform().forward() * dt);
    }
}

void User_Stats::MoveForward() {
    if (!Target) return;
    // A keyboard fighter closes in only while one of its attacks plays.
    if (sqrDistanceToTarget() > DistanceToStay * DistanceToStay && attacking() != 0.0f) {
        const float dt = engine().time().deltaTime();
        const float factor = Stamina < 40.0f ? 0.2f : Stamina < 80.0f ? 0.4f : 0.6f;
        moveObject(gameObject(), transform().forward() * (dt * factor));
    }
}

void User_Stats::PlayerRetargetting() {
    if (!Target) return;
    const glm::vec3 own = transform().position();
    glm::vec3 aim = Target->transform().position();
    aim.y = own.y;
    const glm::quat goal = math::lookRotation(aim - own, math::kUp);
    const float dt = engine().time().deltaTime();
    transform().setRotation(math::slerp(transform().rotation(), goal, 1.5f * dt));
}

void User_Stats::StaminaSystem() {
    const float step = staminaReductionValue * engine().time().deltaTime();
    if (attacking() == 0.0f) {
        // Recovers up to the current health, overshooting by at most one
        // step; behind a raised guard slower, or not at all.
        if (Stamina <= Health) Stamina += guardUp() ? step * GuardRecovery : step;
    } else {
        if (Stamina >= 0.0f) Stamina -= step / std::max(Endurance, 0.01f);
    }
}

}  // namespace rh
