#pragma once
// The computer opponent: every frame it turns the fighter toward its
// opponent and writes the same input fields of User_Stats that a human's
// controls write, from distance, its own health and balance, what the
// opponent is doing and three random draws (the pause after an attack, the
// movement while attacking, and a five-sided block die).
#include <vector>

#include "platform/core/TypeInfo.h"

namespace rh {

class Animator;
class FKManage;
class GameObject;
class User_Stats;

class AIControlInput : public Component {
    RH_COMPONENT(AIControlInput)
public:
    static void describe(TypeBuilder<AIControlInput>& t);

    ObjectRef Target;
    float DistanceToKeep = 2.5f;
    float DistanceToMoveBack = 2.0f;
    float DistanceToDodge = 0.5f;
    float PunchDelayTime = 0.3f;
    bool punched = false;
    bool blockDecided = false;
    int blockDecision = 0;
    int DirDecision = 0;
    float Stamina = 0.0f;  // the fighter's balance ratio, from the frame before
    Ref<User_Stats> AS_Scripts;
    Ref<Animator> Anim;

    // Repertoire, per opponent in the scene: the attack variants it throws
    // (drawn for each attack, as the keyboard draws them), the share of its
    // attacks that are kicks, the smallest face of the block die that
    // blocks, and its chance to dodge an incoming kick.
    std::vector<int> PunchStyles{0, 1, 2, 3, 4};
    std::vector<int> KickStyles{0, 1, 2, 3, 4};
    float KickChance = 0.0f;
    int BlockDie = 2;
    float DodgeChance = 1.0f;
    // Off balance it backs away, unless it is cornered (this far from the
    // ring's centre along either axis) or the round clock is this low.
    float CornerDistance = 2.6f;
    // Holds its blows while its balance ratio is below this, until it is
    // back a fifth above it (at most 0.95) (0: never holds back).
    float RestBalance = 0.0f;
    float LowClockSeconds = 20.0f;
    // Against a raised guard it kicks; with this chance (drawn once a kick)
    // the next blow follows as soon as that kick is over, without the pause,
    // so a guard held against it wears down; and a broken guard draws blow
    // after blow (0: one kick, then the pause; a broken guard left alone).
    float GuardPressure = 0.0f;

    void MoveToTarget();
    void Attack();
    void RegainAttack();  // by delayed call only

    void start() override;
    void update() override;

private:
    void turnTowardTarget();
    bool mustFightBack() const;
    void followUpPressure();
    bool opponentOnlyWaits() const;
    void schedulePauseEnds();
    void pressBrokenGuard();
    void throwPunch();
    void throwKick();
    int drawStyle(const std::vector<int>& styles);

    Ref<FKManage> match_;
    float pauseClock_ = 0.0f;  // game time not yet covered by a scheduled end of the pause
    float dodgeRoll_ = 0.0f;   // drawn with the block die, for the same attack of the opponent
    bool resting_ = false;
    // Pressure on a guard: the pause after the current kick is skipped once
    // the kick has been seen to start and then end.
    bool pressing_ = false;
    bool pressKickSeen_ = false;
};

}  // namespace rh
