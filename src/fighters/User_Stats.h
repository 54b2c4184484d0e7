#pragma once
// The fighter record: health, stamina, the alive flag, the opponent it
// faces and the six input fields that whoever drives the fighter (keyboard,
// touch controls, computer opponent, network) writes. Every frame it turns
// the inputs into animation parameters and picks the stamina rate and the
// playback speed; every physics step it reads the keyboard and keeps its
// distance (or only turns toward its target) and runs the stamina economy.
#include <cstdint>

#include "platform/components/Animator.h"
#include "platform/core/TypeInfo.h"

namespace rh {

class GameObject;
class FKManage;
class HitReaction;

class User_Stats : public Component {
    RH_COMPONENT(User_Stats)
public:
    static void describe(TypeBuilder<User_Stats>& t);

private:
    Ref<Animator> anim;
    AnimatorStateInfo stateInfo;
    Ref<HitReaction> HIT_React;

public:
    bool SetInput = false;
    bool SetStamina = false;
    bool InvertedControl = false;
    ObjectRef Target;
    bool Is_enemy = false;
    ObjectRef UserCam;
    ObjectRef CameraTracker;
    ObjectRef CineTracker;
    float DistanceToStay = 0.8f;
    float Speed = 0.0f;
    float Dir = 0.0f;
    bool Dodge = false;
    bool Block = false;
    bool Punch = false;
    bool Kick = false;

private:
    int actionID = 0;  // last action: 0 punch, 1 kick, 2 dodge
    int styleID = 0;   // attack variant 0..4

public:
    float Health = 100.0f;
    float Stamina = 100.0f;
    bool Alive = true;

private:
    float staminaReductionValue = 0.0f;  // stamina per second, both ways

    // A press the fighter cannot act on yet (mid-attack, mid-reaction) waits
    // this long, in seconds of game time, to be taken when it can.
    float punchWaiting_ = 0.0f;
    float kickWaiting_ = 0.0f;
    std::uint64_t pressFrame_ = ~std::uint64_t(0);  // frame whose presses are already waiting
    std::uint64_t punchTaken_ = ~std::uint64_t(0);  // frame in which a waiting press was taken
    std::uint64_t kickTaken_ = ~std::uint64_t(0);
    float impactHold_ = 0.0f;  // hit-stop left, seconds of game time
    // Whatever the driver, an attack flag that rises while the controller
    // cannot start the attack is held for it this long.
    float punchHeld_ = 0.0f;
    float kickHeld_ = 0.0f;
    bool lastPunch_ = false;
    bool lastKick_ = false;

public:
    // Two fighters never come closer than this, in world units (0: no
    // limit), so bodies do not pass through each other, gloves through heads.
    float ClosestApart = 0.0f;

    // The attack variant of the next punch or kick, for drivers that choose
    // it themselves (the computer opponent); clamped to the five variants.
    void chooseAttackStyle(int style);
    // Freezes the fighter's animation for a moment of impact (hit-stop).
    void holdForImpact(float seconds);
    // All six inputs off, presses waiting included.
    void clearInputs();

    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    void AssignStats();
    void ActionDetail();
    void InputStats();
    void MoveBack();
    void MoveForward();
    void PlayerRetargetting();
    void StaminaSystem();

    FKManage* findMatchManager() const;
    void refreshStateInfo();
    // Free movement or the guard: the states in which block and dodge input
    // is taken.
    bool inLocomotionOrGuard() const;
    // The controller takes a new attack now: free movement (or, for a kick,
    // the guard), with no cross-fade under way.
    bool readyToAttack(bool kick) const;

    float attacking() const;
    float sqrDistanceToTarget() const;
    void keepBodiesApart();
};

}  // namespace rh
