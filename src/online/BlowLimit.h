#pragma once
// What a damage call from the other device may carry: no blow of the roster
// is harder than the largest damage its attack clips name ("SetDamage"),
// since the attacker's balance ratio that scales it never exceeds 1. A
// call above that, below 0 or not a number is refused and logged: the
// owner of a fighter applies damage to it, but only damage a blow could do.
#include <string>
#include <vector>

#include "platform/net/TypedValue.h"

namespace rh {

class GameObject;

namespace online {

// The largest nominal damage of the fighters' attack clips; 0 when none names one.
float largestBlow(const std::vector<const GameObject*>& fighters);

// A "TakeDamage" or "TakeStamina" argument from the network.
bool acceptableDamage(float damage, float largest);

// For a network view: refuses a damage call outside 0..largest, with a log line
// naming the fighter; other calls pass.
bool checkDamageCall(const std::string& fighter, const std::string& method,
                     const std::vector<net::TypedValue>& args, float largest);

}  // namespace online
}  // namespace rh
