#pragma once
// A keyframed animation clip: bone rotations, the hips position, root motion,
// float curves and events. Loaded by ClipLoader; sampled by the controller.
#include <array>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/anim/AnimEvent.h"
#include "platform/anim/HumanBones.h"

namespace rh::anim {

// What a slerp from one key to the next needs that does not depend on the
// time: worked out once when the clip is loaded, so sampling calls two
// sines where it would call an arc cosine and three.
struct SlerpSpan {
    glm::quat to;     // the next key, on the same hemisphere as this one
    float angle = 0;  // between the two keys
    float sinAngle = 0;
    bool linear = true;  // keys this close are blended linearly
};

struct RotationTrack {
    std::vector<float> times;  // ascending
    std::vector<glm::quat> rotations;
    // One per pair of neighbouring keys once prepared; a track built by
    // hand without them is sampled by plain slerp, with the same result.
    std::vector<SlerpSpan> spans;
    bool empty() const { return times.empty(); }
    // Fills spans from the keys.
    void prepareSpans();
};

struct PositionTrack {
    std::vector<float> times;
    std::vector<glm::vec3> positions;
    bool empty() const { return times.empty(); }
};

struct RootTrack {
    std::vector<float> times;
    std::vector<glm::vec3> positions;  // object-local: x to the left, z forward
    std::vector<float> yaws;           // radians about +Y, cumulative
    bool empty() const { return times.empty(); }
};

struct FloatCurve {
    std::string name;
    std::vector<float> times;
    std::vector<float> values;
};

// Root motion accumulated from the start of a clip.
struct RootSample {
    glm::vec3 position{0};
    float yaw = 0;  // radians
};

struct Clip {
    std::string name;
    float length = 1;  // seconds, > 0
    bool loop = false;
    std::array<RotationTrack, kBoneCount> bones;
    PositionTrack hips;  // authored for a 1.80 m fighter
    RootTrack root;
    std::vector<FloatCurve> curves;
    std::vector<AnimEvent> events;  // ascending by time, times within [0, length]

    // Index into curves, -1 if the clip has no curve of that name.
    int curveIndex(std::string_view curveName) const;

    // Clip time in seconds for a normalized playback time that counts whole
    // passes in its integer part: wraps for loops, clamps otherwise.
    float clipTime(double normalizedTime) const;

    glm::quat sampleBone(int bone, float time) const;
    // As authored (for a 1.80 m fighter); only meaningful when hips has keys.
    glm::vec3 sampleHips(float time) const;
    float sampleCurve(int curve, float time) const;
    RootSample sampleRoot(float time) const;
    // Root motion between two normalized times; a loop adds the whole clip's
    // displacement for each wrap in between.
    RootSample rootDelta(double fromNormalized, double toNormalized) const;

    // Calls f(event) for every event that playback passes going from one
    // normalized time to the next: event positions p with from <= p < to
    // (to < p <= from when playing backwards). A loop places each event once
    // per pass, so consecutive calls never fire one twice and a step across
    // a wrap fires both sides. A clamped clip has a single pass, and an event
    // at its very end fires once playback moves past the end.
    template <class F>
    void forEachEventPassed(double from, double to, F&& f) const;
};

template <class F>
void Clip::forEachEventPassed(double from, double to, F&& f) const {
    if (events.empty() || from == to) return;
    const bool forward = to > from;
    const double lo = forward ? from : to;
    const double hi = forward ? to : from;
    auto passed = [&](double p) { return forward ? (p >= lo && p < hi) : (p > lo && p <= hi); };
    auto firePass = [&](double base) {
        if (forward) {
            for (const AnimEvent& e : events)
                if (passed(base + e.time / static_cast<double>(length))) f(e);
        } else {
            for (auto it = events.rbegin(); it != events.rend(); ++it)
                if (passed(base + it->time / static_cast<double>(length))) f(*it);
        }
    };
    if (!loop) {
        firePass(0.0);
        return;
    }
    // Long frames on short clips cross a few passes; a cap keeps a huge time
    // step from spinning.
    constexpr double kMaxPasses = 64;
    double first = std::floor(lo);
    const double last = std::floor(hi);
    if (last - first > kMaxPasses) first = last - kMaxPasses;
    if (forward) {
        for (double k = first; k <= last; k += 1) firePass(k);
    } else {
        for (double k = last; k >= first; k -= 1) firePass(k);
    }
}

}  // namespace rh::anim
