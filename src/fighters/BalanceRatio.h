#pragma once
// A fighter's balance: the smaller of health and stamina over the larger.
// It weakens the blows of a fighter whose two values have drifted apart and
// drives the computer opponent's caution.
namespace rh::fighters {

// 1 when both are equal (including both 0, where the quotient has no value).
inline float balanceRatio(float health, float stamina) {
    if (health == stamina) return 1.0f;
    return health >= stamina ? stamina / health : health / stamina;
}

}  // namespace rh::fighters
