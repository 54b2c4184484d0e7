#include "platform/anim/BlendWeights.h"

#include <algorithm>

namespace rh::anim {

void blend1DWeights(std::span<const float> thresholds, float x, std::span<float> weights) {
    const std::size_t n = thresholds.size();
    std::fill(weights.begin(), weights.begin() + static_cast<std::ptrdiff_t>(n), 0.0f);
    if (n == 0) return;
    if (x <= thresholds[0]) {
        weights[0] = 1;
        return;
    }
    if (x >= thresholds[n - 1]) {
        weights[n - 1] = 1;
        return;
    }
    std::size_t hi = 1;
    while (thresholds[hi] < x) ++hi;
    const std::size_t lo = hi - 1;
    if (thresholds[hi] == x) {
        weights[hi] = 1;
        return;
    }
    const float t = (x - thresholds[lo]) / (thresholds[hi] - thresholds[lo]);
    weights[lo] = 1 - t;
    weights[hi] = t;
}

void blend2DWeights(std::span<const glm::vec2> positions, glm::vec2 p, std::span<float> weights) {
    const std::size_t n = positions.size();
    if (n == 0) return;
    float total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 toP = p - positions[i];
        float w = 1;
        for (std::size_t j = 0; j < n && w > 0; ++j) {
            if (j == i) continue;
            const glm::vec2 edge = positions[j] - positions[i];
            const float len2 = glm::dot(edge, edge);
            if (len2 <= 0) continue;  // two children on one spot: the first wins below
            w = std::min(w, 1 - glm::dot(toP, edge) / len2);
        }
        weights[i] = std::max(w, 0.0f);
        total += weights[i];
    }
    // Children sharing a position would split the weight; the bands are
    // meant to be exact at a child, so the first one keeps it.
    for (std::size_t i = 0; i < n; ++i) {
        if (weights[i] <= 0) continue;
        for (std::size_t j = i + 1; j < n; ++j)
            if (positions[j] == positions[i]) {
                total -= weights[j];
                weights[j] = 0;
            }
    }
    if (total <= 0) {
        // Cannot happen for distinct positions; fall back to the nearest.
        std::size_t best = 0;
        for (std::size_t i = 1; i < n; ++i)
            if (glm::distance(p, positions[i]) < glm::distance(p, positions[best])) best = i;
        std::fill(weights.begin(), weights.begin() + static_cast<std::ptrdiff_t>(n), 0.0f);
        weights[best] = 1;
        return;
    }
    for (std::size_t i = 0; i < n; ++i) weights[i] /= total;
}

void stateMotionWeights(const StateDef& state, std::span<const float> parameters, std::span<float> weights) {
    const std::size_t n = state.motions.size();
    if (state.kind == StateKind::Clip || n == 1) {
        weights[0] = 1;
        return;
    }
    // Thresholds and positions live inside MotionDef; gather them on the
    // stack (the loader caps the child count).
    constexpr std::size_t kMaxGather = kMaxBlendChildren;
    if (state.kind == StateKind::Blend1D) {
        float thresholds[kMaxGather];
        for (std::size_t i = 0; i < n; ++i) thresholds[i] = state.motions[i].threshold;
        blend1DWeights({thresholds, n}, parameters[static_cast<std::size_t>(state.paramX)], weights);
        return;
    }
    glm::vec2 positions[kMaxGather];
    for (std::size_t i = 0; i < n; ++i) positions[i] = state.motions[i].position;
    const glm::vec2 p(parameters[static_cast<std::size_t>(state.paramX)],
                      parameters[static_cast<std::size_t>(state.paramY)]);
    blend2DWeights({positions, n}, p, weights);
}

}  // namespace rh::anim
