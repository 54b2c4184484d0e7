#pragma once
// A fighter's balance: the smaller of health and stamina over the larger.
// It weakens the blows of a fighter whose two values have drifted apart and
// drives the computer opponent's caution.
#include <algorithm>

namespace rh::fighters {

// Health and stamina may drift a step below 0; both are floored at 0 first,
// so the ratio always lies in [0, 1] (a tiny negative stamina would otherwise
// divide into a huge ratio and a blow of thousands of points). 1 when both
// are equal, both 0 included, where the quotient has no value.
inline float balanceRatio(float health, float stamina) {
    health = std::max(health, 0.0f);
    stamina = std::max(stamina, 0.0f);
    if (health == stamina) return 1.0f;
    return health >= stamina ? stamina / health : health / stamina;
}

}  // namespace rh::fighters
