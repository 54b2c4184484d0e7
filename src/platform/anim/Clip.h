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

// Index of the last key at or before t, and the blend factor towards the
// next. Sampling runs for every bone of every animator every frame, so this
// and sampleBone are inline, and the search is branch-free (the key counts
// are small and the branches of a binary search unpredictable).
struct KeySpan {
    std::size_t index;
    float alpha;  // 0 when t is on or outside the ends
};

inline KeySpan findSpan(const std::vector<float>& times, float t) {
    const std::size_t n = times.size();
    // Written so that a NaN time lands on the first key, never past the last.
    if (n < 2 || !(t > times.front())) return {0, 0};
    if (!(t < times.back())) return {n - 1, 0};
    // The last key at or before t (the first key is, the last is not).
    const float* base = times.data();
    for (std::size_t left = n; left > 1;) {
        const std::size_t half = left / 2;
        base = base[half] <= t ? base + half : base;
        left -= half;
    }
    const std::size_t lo = static_cast<std::size_t>(base - times.data());
    const float span = times[lo + 1] - times[lo];
    return {lo, span > 0 ? (t - times[lo]) / span : 0};
}

// glm::slerp's arithmetic, step for step, with the span's constant part
// taken from the table: the pose is the one slerp gives, to the bit.
inline glm::quat slerpAlong(const glm::quat& x, const SlerpSpan& s, float a) {
    if (s.linear)
        return glm::quat(glm::mix(x.w, s.to.w, a), glm::mix(x.x, s.to.x, a), glm::mix(x.y, s.to.y, a),
                         glm::mix(x.z, s.to.z, a));
    return (std::sin((1.0f - a) * s.angle) * x + std::sin(a * s.angle) * s.to) / s.sinAngle;
}

[[gnu::always_inline]] inline glm::quat Clip::sampleBone(int bone, float time) const {
    const RotationTrack& track = bones[static_cast<std::size_t>(bone)];
    if (track.empty()) return glm::quat(1, 0, 0, 0);
    const KeySpan s = findSpan(track.times, time);
    if (s.alpha <= 0) return track.rotations[s.index];
    if (track.spans.size() + 1 == track.times.size())
        return slerpAlong(track.rotations[s.index], track.spans[s.index], s.alpha);
    return glm::slerp(track.rotations[s.index], track.rotations[s.index + 1], s.alpha);
}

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
