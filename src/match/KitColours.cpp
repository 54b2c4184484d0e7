#include "match/KitColours.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "content/HumanBody.h"

namespace rh::kits {

namespace {

// Closer than this (in sRGB, 0..1 per channel) two colours read as the same
// kit across the ring.
constexpr float kTooClose = 0.45f;

struct Kit {
    glm::vec4 shorts, gloves, trim;
};

// Stock kits: red, blue, black, white, gold, green.
constexpr Kit kStock[] = {
    {{0.75f, 0.08f, 0.08f, 1}, {0.80f, 0.05f, 0.05f, 1}, {0.95f, 0.85f, 0.30f, 1}},
    {{0.10f, 0.20f, 0.75f, 1}, {0.10f, 0.20f, 0.80f, 1}, {0.95f, 0.95f, 0.95f, 1}},
    {{0.08f, 0.08f, 0.08f, 1}, {0.10f, 0.10f, 0.10f, 1}, {0.85f, 0.10f, 0.10f, 1}},
    {{0.92f, 0.92f, 0.92f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.10f, 0.20f, 0.75f, 1}},
    {{0.95f, 0.80f, 0.10f, 1}, {0.95f, 0.75f, 0.10f, 1}, {0.10f, 0.10f, 0.10f, 1}},
    {{0.10f, 0.55f, 0.20f, 1}, {0.10f, 0.50f, 0.15f, 1}, {0.95f, 0.95f, 0.95f, 1}},
};

float apart(const glm::vec4& a, const glm::vec4& b) { return glm::distance(glm::vec3(a), glm::vec3(b)); }

// How far a kit stands from the player's, by its closer part.
float contrast(const glm::vec4& shorts, const glm::vec4& gloves, const HumanBody& player) {
    return std::min(std::min(apart(shorts, player.shorts), apart(gloves, player.gloves)),
                    std::min(apart(shorts, player.gloves), apart(gloves, player.shorts)));
}

}  // namespace

bool keepApart(const HumanBody& player, HumanBody& opponent) {
    if (contrast(opponent.shorts, opponent.gloves, player) >= kTooClose) return false;
    const Kit* best = &kStock[0];
    float bestContrast = -1.0f;
    for (const Kit& k : kStock) {
        const float c = contrast(k.shorts, k.gloves, player);
        if (c > bestContrast) {
            bestContrast = c;
            best = &k;
        }
    }
    opponent.shorts = best->shorts;
    opponent.gloves = best->gloves;
    opponent.trim = best->trim;
    return true;
}

}  // namespace rh::kits
