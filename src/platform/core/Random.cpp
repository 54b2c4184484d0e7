/*
 * Draws numbers and disc points from one seeded generator, so each draw moves on the sequence that
 * later calls see.
 */
#include "platform/core/Random.h"

namespace rh {

int Random::range(int min, int maxExclusive) {
    // An empty or one-value range, such as 3 to 4, returns min without a draw.
    if (maxExclusive <= min + 1) return min;
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(gen_);
}

float Random::range(float a, float b) {
    if (a == b) return a;
    float lo = a < b ? a : b, hi = a < b ? b : a;
    std::uniform_real_distribution<float> d(lo, hi);
    return d(gen_);
}

glm::vec2 Random::insideUnitCircle() {
    // Rejection sampling keeps the point uniform over the disc.
    for (;;) {
        glm::vec2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace rh
