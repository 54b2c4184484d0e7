#pragma once
// The fighter record: health, stamina, the alive flag, the opponent it
// faces and the six input fields that whoever drives the fighter (keyboard,
// touch controls, computer opponent, network) writes. Every frame it turns
// the inputs into animation parameters and picks the stamina rate and the
// playback speed; every physics step it reads the keyboard and keeps its
// distance (or only turns toward its target) and runs the stamina economy.
#include <cstdint>

#include "platform/components/Animator.h"
#include "platform/core/SoundClip.h"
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
    float guardDown_ = 0.0f;  // seconds the broken guard stays down
    int guardBreaks_ = 0;
    float guardBreakAge_ = 1e9f;  // seconds since the last guard break

public:
    // Two fighters never come closer than this, in world units (0: no
    // limit), so bodies do not pass through each other, gloves through heads.
    float ClosestApart = 0.0f;

    // The guard's price. A blocked blow costs the defender its damage times
    // BlockStaminaCost in stamina; while the guard is up stamina recovers at
    // GuardRecovery of its rate. The guard needs stamina above 10: a blow
    // that takes it to 10 or below breaks the guard, which stays down for
    // GuardBreakTime (a stagger and GuardBreakSFX) whoever drives the fighter.
    float BlockStaminaCost = 4.5f;
    float GuardRecovery = 0.0f;
    float GuardBreakTime = 2.5f;
    SoundClip GuardBreakSFX;

    // What sets one fighter apart from another (1: the starting fighter):
    // Power scales its blows, Quickness its animation speed and Endurance
    // how long its stamina lasts (attacks and blocked blows cost less).
    float Power = 1.0f;
    float Quickness = 1.0f;
    float Endurance = 1.0f;
    // Ladder opponents' handicaps (1: none): damage taken is divided by
    // Toughness, and a rested fighter heals at Regeneration of the usual rate.
    float Toughness = 1.0f;
    float Regeneration = 1.0f;

    // The attack variant of the next punch or kick, for drivers that choose
    // it themselves (the computer opponent); clamped to the five variants.
    void chooseAttackStyle(int style);
    // Freezes the fighter's animation for a moment of impact (hit-stop).
    void holdForImpact(float seconds);
    // All six inputs off, presses waiting included.
    void clearInputs();

    // The guard really stands: asked for (Block), stamina above 10 and not
    // broken. Blows are blocked only then.
    bool guardUp() const { return Block && Stamina > 10.0f && guardDown_ <= 0.0f; }
    bool guardBroken() const { return guardDown_ > 0.0f; }
    // A blocked blow of this damage lands on the guard (TakeStamina): it
    // costs stamina and may break the guard. With costStamina false (the
    // copy of a fighter another device owns) only the break is shown.
    void soakBlow(float damage, bool costStamina);
    // Guard breaks seen since the fighter was created (the HUD flashes the
    // stamina bar for each; a fight's figures count them).
    int guardBreaks() const { return guardBreaks_; }
    float guardBreakAge() const { return guardBreakAge_; }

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
    void breakGuard();
};

}  // namespace rh
