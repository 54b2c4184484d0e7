/*
 * Samples a clip's tracks at a time in seconds and turns normalized playback time into that time.
 * Hips, curves and root share one pattern: findSpan gives a key and a blend factor, and the result
 * is that key or a mix with the next one. rootDelta builds on clipTime and sampleRoot, adding
 * whole passes for loops.
 */
#include "platform/anim/Clip.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace rh::anim {

void RotationTrack::prepareSpans() {
    spans.clear();
    for (std::size_t i = 0; i + 1 < rotations.size(); ++i) {
        SlerpSpan s;
        s.to = rotations[i + 1];
        float cosTheta = glm::dot(rotations[i], s.to);
        // q and -q are the same rotation, so flipping the target makes the slerp take the short
        // way round.
        if (cosTheta < 0.0f) {
            s.to = -s.to;
            cosTheta = -cosTheta;
        }
        // Close to 1 the sine nears 0, and slerpAlong divides by it.
        s.linear = cosTheta > 1.0f - glm::epsilon<float>();
        if (!s.linear) {
            s.angle = std::acos(cosTheta);
            s.sinAngle = std::sin(s.angle);
        }
        spans.push_back(s);
    }
}

int Clip::curveIndex(std::string_view curveName) const {
    for (std::size_t i = 0; i < curves.size(); ++i)
        if (curves[i].name == curveName) return static_cast<int>(i);
    return -1;
}

float Clip::clipTime(double normalizedTime) const {
    if (loop) {
        // floor, unlike a cast to int, wraps negative times too: -0.25 gives 0.75.
        const double frac = normalizedTime - std::floor(normalizedTime);
        return static_cast<float>(frac * length);
    }
    return static_cast<float>(std::clamp(normalizedTime, 0.0, 1.0) * length);
}

glm::vec3 Clip::sampleHips(float time) const {
    if (hips.empty()) return glm::vec3(0);
    const KeySpan s = findSpan(hips.times, time);
    // On the last key alpha is 0, where index + 1 would be past the end.
    if (s.alpha <= 0) return hips.positions[s.index];
    return glm::mix(hips.positions[s.index], hips.positions[s.index + 1], s.alpha);
}

float Clip::sampleCurve(int curve, float time) const {
    const FloatCurve& c = curves[static_cast<std::size_t>(curve)];
    if (c.times.empty()) return 0;
    const KeySpan s = findSpan(c.times, time);
    if (s.alpha <= 0) return c.values[s.index];
    return c.values[s.index] + (c.values[s.index + 1] - c.values[s.index]) * s.alpha;
}

RootSample Clip::sampleRoot(float time) const {
    if (root.empty()) return {};
    const KeySpan s = findSpan(root.times, time);
    if (s.alpha <= 0) return {root.positions[s.index], root.yaws[s.index]};
    const std::size_t i = s.index;
    return {glm::mix(root.positions[i], root.positions[i + 1], s.alpha),
            root.yaws[i] + (root.yaws[i + 1] - root.yaws[i]) * s.alpha};
}

RootSample Clip::rootDelta(double fromNormalized, double toNormalized) const {
    if (root.empty()) return {};
    if (!loop) {
        const RootSample a = sampleRoot(clipTime(fromNormalized));
        const RootSample b = sampleRoot(clipTime(toNormalized));
        return {b.position - a.position, b.yaw - a.yaw};
    }
    // From 0.75 to 1.25 passes is 1: b - a alone runs back from 0.75 to 0.25, and one whole clip
    // added makes it half a pass forward. Playing backwards gives negative passes.
    const double passes = std::floor(toNormalized) - std::floor(fromNormalized);
    const RootSample a = sampleRoot(clipTime(fromNormalized));
    const RootSample b = sampleRoot(clipTime(toNormalized));
    const RootSample start = sampleRoot(0);
    const RootSample end = sampleRoot(length);
    const float k = static_cast<float>(passes);
    return {b.position - a.position + k * (end.position - start.position),
            b.yaw - a.yaw + k * (end.yaw - start.yaw)};
}

}  // namespace rh::anim
