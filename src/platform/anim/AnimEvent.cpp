/*
 * Reads an event's argument as a number, trying the requested type before converting the other.
 */
#include "platform/anim/AnimEvent.h"

#include <cmath>

namespace rh::anim {

float AnimEvent::floatArgument(float fallback) const {
    if (const float* f = std::get_if<float>(&argument)) return *f;
    if (const int* i = std::get_if<int>(&argument)) return static_cast<float>(*i);
    return fallback;
}

int AnimEvent::intArgument(int fallback) const {
    if (const int* i = std::get_if<int>(&argument)) return *i;
    // Rounds to the nearest integer, halves away from zero: 2.5 gives 3.
    if (const float* f = std::get_if<float>(&argument)) return static_cast<int>(std::lround(*f));
    return fallback;
}

}  // namespace rh::anim
