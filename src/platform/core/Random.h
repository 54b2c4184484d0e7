#pragma once
// Seedable random numbers. Integer draws exclude the upper bound; float draws
// lie between their bounds (in either order).
#include <cstdint>
#include <glm/glm.hpp>
#include <random>

namespace rh {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }

    // min <= r < maxExclusive; returns min when the range is empty.
    int range(int min, int maxExclusive);
    float range(float a, float b);
    float value01() { return range(0.0f, 1.0f); }
    glm::vec2 insideUnitCircle();

private:
    std::mt19937_64 gen_;
};

}  // namespace rh
