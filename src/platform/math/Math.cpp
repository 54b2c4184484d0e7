/*
 * Builds, blends and converts rotations, and steps values towards a target without overshooting.
 * Both blends clamp t and take the shorter arc, and slerp hands over to nlerp where its own
 * formula loses precision. The two Euler functions must keep the same axis order, since one undoes
 * the other.
 */
#include "platform/math/Math.h"

#include <cmath>
#include <glm/gtx/euler_angles.hpp>

namespace rh::math {

glm::quat lookRotation(const glm::vec3& direction, const glm::vec3& up) {
    float len = glm::length(direction);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = direction / len;
    glm::vec3 r = glm::cross(up, f);  // the object's +X
    if (glm::dot(r, r) < 1e-12f) {
        // Looking straight along `up`: pick any perpendicular side axis.
        r = glm::cross(glm::abs(f.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), f);
    }
    r = glm::normalize(r);
    // Recomputed from f and r, so the axes are perpendicular even when `up` is tilted against the
    // direction.
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: X, Y, Z axes of the rotated frame
    return glm::normalize(glm::quat_cast(m));
}

glm::quat slerp(const glm::quat& a, glm::quat const& bIn, float t) {
    t = glm::clamp(t, 0.0f, 1.0f);
    glm::quat b = bIn;
    float cosTheta = glm::dot(a, b);
    // A quaternion and its negation are the same rotation; flipping one here avoids the long way
    // round.
    if (cosTheta < 0.0f) {
        b = -b;
        cosTheta = -cosTheta;
    }
    // For nearly equal rotations sin(theta) approaches 0 and the division below would be unstable.
    if (cosTheta > 0.9995f) return nlerp(a, b, t);
    float theta = std::acos(glm::clamp(cosTheta, -1.0f, 1.0f));
    float s = std::sin(theta);
    return glm::normalize((a * std::sin((1.0f - t) * theta) + b * std::sin(t * theta)) / s);
}

glm::quat nlerp(const glm::quat& a, const glm::quat& bIn, float t) {
    t = glm::clamp(t, 0.0f, 1.0f);
    glm::quat b = glm::dot(a, bIn) < 0.0f ? -bIn : bIn;
    glm::quat r(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    float len = glm::length(r);
    if (len < 1e-9f) return a;
    return r / len;
}

float moveTowards(float current, float target, float maxDelta) {
    // The last step lands exactly: with maxDelta 3, 0 towards 10 gives 3, but 9 gives 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    glm::vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

glm::quat fromEulerDegrees(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qz * qy * qx;
}

glm::vec3 toEulerDegrees(const glm::quat& q) {
    // Inverse of fromEulerDegrees: R = Rz * Ry * Rx.
    glm::mat3 m = glm::mat3_cast(q);
    float x, y, z;
    // m[col][row]
    float sy = -m[0][2];
    // Rounding can push the value just past 1, where asin returns NaN.
    sy = glm::clamp(sy, -1.0f, 1.0f);
    y = std::asin(sy);
    if (std::fabs(sy) < 0.9999f) {
        x = std::atan2(m[1][2], m[2][2]);
        z = std::atan2(m[0][1], m[0][0]);
    } else {
        // Near 90 degrees of Y, the X and Z turns share an axis and cannot be told apart, so X
        // takes the whole turn and Z is 0.
        x = std::atan2(-m[2][1], m[1][1]);
        z = 0.0f;
    }
    return glm::degrees(glm::vec3(x, y, z));
}

// nearbyint follows the current rounding mode; half-to-even is the default one.
float roundHalfToEven(float v) { return std::nearbyint(v); }

}  // namespace rh::math
