#pragma once
// The training room's fighters get their strength back: once a fighter has
// gone RefillDelay seconds of game time without losing health, its health
// and stamina are full again. It keeps a note of how low it went and how
// often it refilled, for the dump and the tests.
#include "platform/core/TypeInfo.h"

namespace rh {

class User_Stats;

class HealthRefill : public Component {
    RH_COMPONENT(HealthRefill)
public:
    static void describe(TypeBuilder<HealthRefill>& t);

    float RefillDelay = 2.0f;  // seconds of game time without a blow landing
    float FullHealth = 100.0f;
    float FullStamina = 100.0f;
    // Seconds since health last fell (since the start, or the last refill, when never).
    float SecondsUnhit = 0.0f;
    // Lowest health seen, and how many refills so far.
    float LowestHealth = 100.0f;
    int Refills = 0;

    // Struck since the last refill: its health is down.
    bool hurt() const { return hurt_; }
    // Full health and stamina now, as after a refill (not counted as one).
    void restore();

    void start() override;
    void update() override;

private:
    Ref<User_Stats> stats_;
    float lastHealth_ = 0.0f;
    bool hurt_ = false;
};

}  // namespace rh
