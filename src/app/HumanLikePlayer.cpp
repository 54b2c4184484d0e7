#include "app/HumanLikePlayer.h"

#include <algorithm>

#include "fighters/User_Stats.h"
#include "match/FKManage.h"
#include "platform/components/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Math.h"

namespace rh::app {

RH_DEFINE_COMPONENT(HumanLikePlayer)

void HumanLikePlayer::describe(TypeBuilder<HumanLikePlayer>&) {}

namespace {

// At 60 fps a press is let go on the fourth update after it, since 0.06 s lies between three and
// four frames.
constexpr float kTap = 0.06f;     // how long a press is held
constexpr float kReach = 1.02f;   // closer than this a blow can land
constexpr float kWalkIn = 1.0f;   // farther than this it walks in
constexpr float kTired = 22.0f;   // rests below this stamina...
constexpr float kRested = 55.0f;  // ...until this

struct Habits {
    float pressLo, pressHi;  // seconds between presses
    float kickShare;
    float blockChance;       // raises the guard against this share of attacks
    float reactLo, reactHi;  // reaction before the guard is up
    bool rests;
    bool counters;
    bool walks = true;
    bool minds = true;  // throws only in reach
};

Habits habitsOf(PlayerStyle s) {
    switch (s) {
        case PlayerStyle::Masher:
            return {0.1f, 0.2f, 1.0f / 3.0f, 0.0f, 0.0f, 0.0f, false, false};
        case PlayerStyle::Counter:
            return {0.5f, 0.9f, 1.0f / 3.0f, 0.9f, 0.08f, 0.18f, true, true};
        case PlayerStyle::Beginner:
            return {0.3f, 0.8f, 0.5f, 0.0f, 0.0f, 0.0f, false, false, false, false};
        case PlayerStyle::Turtle:
        case PlayerStyle::Human:
        default:
            return {0.3f, 0.75f, 1.0f / 3.0f, 0.6f, 0.12f, 0.28f, true, false};
    }
}

}  // namespace

bool parsePlayerStyle(const std::string& name, PlayerStyle& out) {
    if (name == "human")
        out = PlayerStyle::Human;
    else if (name == "masher")
        out = PlayerStyle::Masher;
    else if (name == "counter")
        out = PlayerStyle::Counter;
    else if (name == "beginner")
        out = PlayerStyle::Beginner;
    else if (name == "turtle")
        out = PlayerStyle::Turtle;
    else
        return false;
    return true;
}

// If a fighter or its stats are missing, me_ or them_ stays null and update does nothing. The
// Animator may be absent; opponentAttacking checks for it.
void HumanLikePlayer::start() {
    manager_ = engine().findObjectOfType<FKManage>(true);
    if (!manager_ || !manager_->LocalPlayer || !manager_->Enemy) return;
    me_ = manager_->LocalPlayer->getComponent<User_Stats>();
    them_ = manager_->Enemy->getComponent<User_Stats>();
    theirAnim_ = manager_->Enemy->getComponent<Animator>();
}

float HumanLikePlayer::gap(float lo, float hi) { return engine().random().range(lo, hi); }

float HumanLikePlayer::distance() const {
    return glm::distance(manager_->LocalPlayer->transform().position(),
                         manager_->Enemy->transform().position());
}

bool HumanLikePlayer::opponentAttacking() const {
    return (theirAnim_ && theirAnim_->getFloat("Attacking") != 0.0f) ||
           (them_ && (them_->Punch || them_->Kick));
}

// Keeps the pointer, not a copy, until the release, so button must outlive the tap; update passes
// literals.
void HumanLikePlayer::press(const char* button) {
    engine().input().keyDown(button);
    tapped_ = button;
    untilRelease_ = kTap;
}

void HumanLikePlayer::releaseTapped() {
    if (tapped_) engine().input().keyUp(tapped_);
    tapped_ = nullptr;
}

void HumanLikePlayer::setBlock(bool on) {
    if (on == blocking_) return;
    blocking_ = on;
    if (on)
        engine().input().keyDown("Block");
    else
        engine().input().keyUp("Block");
}

void HumanLikePlayer::setWalk(float axis) {
    if (axis == walk_) return;
    walk_ = axis;
    engine().input().setRawAxis("Horizontal", axis);
}

void HumanLikePlayer::update() {
    if (!me_ || !them_) return;
    const float dt = engine().time().deltaTime();
    if (dt <= 0.0f) return;
    const Habits h = habitsOf(style);

    if (style == PlayerStyle::Turtle) return updateTurtle();
    if (tapped_ && (untilRelease_ -= dt) <= 0.0f) releaseTapped();
    if (!manager_->RoundStarted || !me_->Alive || !them_->Alive) {
        setBlock(false);
        setWalk(0.0f);
        return;
    }

    // The guard: raised after a short reaction to an attack that is seen
    // coming, kept a moment after it.
    const bool attacked = opponentAttacking();
    if (attacked && !sawAttack_) {
        sawAttack_ = true;
        if (h.blockChance > 0.0f && engine().random().range(0.0f, 1.0f) < h.blockChance)
            untilGuard_ = gap(h.reactLo, h.reactHi);
    }
    if (!attacked && sawAttack_) {
        sawAttack_ = false;
        untilGuard_ = -1.0f;
        if (blocking_) guardLinger_ = gap(0.05f, 0.15f);
        if (h.counters) untilCounter_ = gap(0.05f, 0.15f);
    }
    if (untilGuard_ >= 0.0f && (untilGuard_ -= dt) < 0.0f) setBlock(true);
    if (blocking_ && !attacked && (guardLinger_ -= dt) <= 0.0f) setBlock(false);

    // Breath: a careful player stops throwing when it runs out of stamina.
    if (h.rests) {
        if (me_->Stamina < kTired) resting_ = true;
        // Stamina recovers only up to health: a hurt fighter rests until it
        // has what it can get.
        if (me_->Stamina > std::min(kRested, me_->Health - 2.0f)) resting_ = false;
    }

    const float d = distance();
    setWalk(h.walks && d > kWalkIn ? 1.0f : 0.0f);

    untilPress_ -= dt;
    bool throwNow = untilPress_ <= 0.0f;
    if (untilCounter_ >= 0.0f && (untilCounter_ -= dt) < 0.0f) throwNow = true;
    if (!throwNow || blocking_ || resting_ || tapped_ || (h.minds && d > kReach + 0.15f)) return;
    press(engine().random().range(0.0f, 1.0f) < h.kickShare ? "Kick" : "Punch");
    untilPress_ = gap(h.pressLo, h.pressHi);
    untilCounter_ = -1.0f;
}

void HumanLikePlayer::updateTurtle() {
    // The button goes down on the first frame and stays down, whatever happens.
    if (!blocking_) {
        blocking_ = true;
        engine().input().keyDown("Block");
    }
}

bool enableHumanLikePlayer(Engine& engine, PlayerStyle style) {
    auto* manager = engine.findObjectOfType<FKManage>(true);
    if (!manager || !manager->LocalPlayer) {
        logError("the scripted player needs a fight scene with a match manager");
        return false;
    }
    manager->ControlScheme = ControlSetUp::Keyboard;
    GameObject* o = engine.createObject("HumanLikePlayer");
    o->addComponent<HumanLikePlayer>()->style = style;
    return true;
}

}  // namespace rh::app
