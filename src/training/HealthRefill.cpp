/*
 * Compares a fighter's health with the frame before to time how long it has gone without a drop,
 * and refills it once that time is long enough. start() takes the first reading, update() does the
 * timing, and restore() fills both values and clears the timing, whether update() or another
 * component calls it. With no User_Stats on the object, all three leave everything as it is.
 */
#include "training/HealthRefill.h"

#include <algorithm>

#include "fighters/User_Stats.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace rh {

RH_DEFINE_COMPONENT(HealthRefill)

void HealthRefill::describe(TypeBuilder<HealthRefill>& t) {
    t.field("RefillDelay", &HealthRefill::RefillDelay)
        .field("FullHealth", &HealthRefill::FullHealth)
        .field("FullStamina", &HealthRefill::FullStamina)
        .field("SecondsUnhit", &HealthRefill::SecondsUnhit)
        .field("LowestHealth", &HealthRefill::LowestHealth)
        .field("Refills", &HealthRefill::Refills);
}

void HealthRefill::start() {
    stats_ = getComponent<User_Stats>();
    if (stats_) lastHealth_ = LowestHealth = stats_->Health;
}

void HealthRefill::restore() {
    if (!stats_) return;
    stats_->Health = FullHealth;
    stats_->Stamina = FullStamina;
    // The remembered health moves with the refill; left at a higher old value, the next update()
    // would take the difference for a blow.
    lastHealth_ = FullHealth;
    SecondsUnhit = 0.0f;
    hurt_ = false;
}

void HealthRefill::update() {
    if (!stats_) return;
    User_Stats& s = *stats_;
    // A blow lands between two frames (the attack's animation event): the
    // first frame that sees the health lower starts the count again.
    if (s.Health < lastHealth_) {
        SecondsUnhit = 0.0f;
        hurt_ = true;
    } else {
        SecondsUnhit += engine().time().deltaTime();
    }
    LowestHealth = std::min(LowestHealth, s.Health);
    lastHealth_ = s.Health;
    // Without hurt_, an untouched fighter would be refilled and counted again every RefillDelay
    // seconds.
    if (hurt_ && SecondsUnhit >= RefillDelay) {
        restore();
        ++Refills;
    }
}

}  // namespace rh
