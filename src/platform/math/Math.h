#pragma once
// Vector and rotation helpers that the game's components use, on GLM.
// Conventions: +Y is up; an object's forward is its rotation applied to +Z.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rh::math {

inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};

inline glm::vec3 forward(const glm::quat& q) { return q * kForward; }

// Rotation whose forward (+Z) points along `direction` with its up as close
// to `up` as possible. A zero direction gives the identity.
glm::quat lookRotation(const glm::vec3& direction, const glm::vec3& up = kUp);

// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);

// Component-wise interpolation along the shorter arc, normalized afterwards;
// t is clamped to [0, 1]. Cheaper than slerp, same end points.
glm::quat nlerp(const glm::quat& a, const glm::quat& b, float t);

float moveTowards(float current, float target, float maxDelta);
glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);

// current + (target - current) * t, t not clamped.
inline glm::vec3 lerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }

inline float sqrDistance(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d);
}

// Euler angles in degrees applied X, then Y, then Z in the local frame.
glm::quat fromEulerDegrees(const glm::vec3& degrees);
glm::vec3 toEulerDegrees(const glm::quat& q);

// Round half to even, as the clock text needs (2.5 -> 2, 3.5 -> 4).
float roundHalfToEven(float v);

}  // namespace rh::math
