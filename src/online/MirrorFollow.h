#pragma once
// How a mirrored fighter follows the pose its owner last sent: toward the
// received position pushed ahead by the received velocity, smoothed while it
// is near, put straight onto the received pose when it is far.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rh::online {

// At this distance from the last received position or more, the mirror snaps.
constexpr float kSnapDistance = 15.0f;
// Share of the way covered per second of physics step; a step of 0.2 s or
// more covers it all.
constexpr float kFollowRate = 5.0f;

struct MirrorPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
};

inline float followFraction(float physicsStep) {
    const float f = kFollowRate * physicsStep;
    return f > 1.0f ? 1.0f : f;
}

// Normalised linear interpolation the short way round.
inline glm::quat nlerp(const glm::quat& from, glm::quat to, float t) {
    if (glm::dot(from, to) < 0.0f) to = -to;
    const glm::quat q = from * (1.0f - t) + to * t;
    const float len = glm::length(q);
    return len > 0.0f ? q / len : from;
}

// `elapsed`: game time since the last message was read.
inline MirrorPose followStep(const MirrorPose& current, const glm::vec3& receivedPos,
                             const glm::quat& receivedRot, const glm::vec3& receivedVelocity, float elapsed,
                             float physicsStep) {
    const glm::vec3 target = receivedPos + receivedVelocity * elapsed;
    // Measured to the received position, not to the extrapolated target.
    const float gap = glm::length(current.position - receivedPos);
    if (gap >= kSnapDistance) return {receivedPos, receivedRot};
    const float f = followFraction(physicsStep);
    return {current.position + (target - current.position) * f, nlerp(current.rotation, receivedRot, f)};
}

}  // namespace rh::online
