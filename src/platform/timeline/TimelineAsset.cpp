/*
 * Finds the two keys around a time and blends their position or rotation between them.
 */
#include "platform/timeline/TimelineAsset.h"

#include <algorithm>

namespace rh::timeline {

namespace {
// The pair of keys around t and how far t is between them (0..1), eased
// for smooth tracks.
struct Span {
    const TransformKey* a;
    const TransformKey* b;
    float f;
};

Span spanAt(const Track& track, float t) {
    const auto& k = track.keys;
    // Needs at least one key. After these two tests t lies strictly between the first and last
    // key, so upper_bound has a neighbour on both sides.
    if (t <= k.front().time) return {&k.front(), &k.front(), 0.0f};
    if (t >= k.back().time) return {&k.back(), &k.back(), 0.0f};
    auto next = std::upper_bound(k.begin(), k.end(), t,
                                 [](float v, const TransformKey& key) { return v < key.time; });
    const TransformKey& b = *next;
    const TransformKey& a = *(next - 1);
    // Here a.time <= t < b.time, so the divisor is above zero.
    float f = (t - a.time) / (b.time - a.time);
    // A quarter of the way, 0.25, eases to 0.15625.
    if (track.interpolation == Interpolation::Smooth) f = f * f * (3.0f - 2.0f * f);
    return {&a, &b, f};
}
}  // namespace

glm::vec3 samplePosition(const Track& track, float t) {
    Span s = spanAt(track, t);
    return glm::mix(*s.a->position, *s.b->position, s.f);
}

glm::quat sampleRotation(const Track& track, float t) {
    Span s = spanAt(track, t);
    return glm::slerp(*s.a->rotation, *s.b->rotation, s.f);
}

}  // namespace rh::timeline
