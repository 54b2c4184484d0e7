#pragma once
// The computer opponent: every frame it turns the fighter toward its
// opponent and writes the same input fields of User_Stats that a human's
// controls write, from distance, its own health and balance, what the
// opponent is doing and three random draws (the pause after an attack, the
// movement while attacking, and a five-sided block die).
#include "platform/core/TypeInfo.h"

namespace rh {

class Animator;
class GameObject;
class User_Stats;

class AIControlInput : public Component {
    RH_COMPONENT(AIControlInput)
public:
    static void describe(TypeBuilder<AIControlInput>& t);

    GameObject* Target = nullptr;
    float DistanceToKeep = 2.5f;
    float DistanceToMoveBack = 2.0f;
    float DistanceToDodge = 0.5f;
    float PunchDelayTime = 0.3f;
    bool punched = false;
    bool blockDecided = false;
    int blockDecision = 0;
    int DirDecision = 0;
    float Stamina = 0.0f;  // the fighter's balance ratio, from the frame before
    User_Stats* AS_Scripts = nullptr;
    Animator* Anim = nullptr;

    void MoveToTarget();
    void Attack();
    void RegainAttack();  // by delayed call only

    void start() override;
    void update() override;

private:
    void turnTowardTarget();
};

}  // namespace rh
