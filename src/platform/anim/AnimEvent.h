#pragma once
// A method call placed on a clip's timeline (footstep sounds, SetDamage,
// HitReact, ...), with at most one argument.
#include <string>
#include <variant>

namespace rh::anim {

using EventArgument = std::variant<std::monostate, float, int, bool, std::string>;

struct AnimEvent {
    float time = 0;        // seconds into the clip
    std::string function;  // method name, e.g. "HitReact"
    EventArgument argument;

    bool hasArgument() const { return !std::holds_alternative<std::monostate>(argument); }
    // Numeric views of the argument: an int reads as a float and vice versa,
    // a missing or non-numeric argument gives the fallback.
    float floatArgument(float fallback = 0) const;
    int intArgument(int fallback = 0) const;
};

}  // namespace rh::anim
