#pragma once
// Where a world point falls in a camera's picture: x and y from -1 to 1
// across the frame (outside that range: off screen), and whether the point
// lies in front of the camera at all.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"

namespace rh::test {

struct OnScreen {
    glm::vec2 at{0.0f};
    bool inFront = false;
    bool visible() const { return inFront && std::abs(at.x) <= 1.0f && std::abs(at.y) <= 1.0f; }
};

inline OnScreen project(const Transform& cam, float fovYDegrees, glm::vec3 p, float aspect = 16.0f / 9.0f) {
    const glm::quat inv = glm::inverse(cam.rotation());
    const glm::vec3 local = inv * (p - cam.position());  // the camera looks along its +Z
    OnScreen s;
    s.inFront = local.z > 0.05f;
    if (!s.inFront) return s;
    const float t = std::tan(glm::radians(fovYDegrees) * 0.5f);
    // The camera's +X is to the picture's left (it is turned half a revolution
    // from eye space), so the picture's x is −local.x.
    s.at = glm::vec2(-local.x / (local.z * t * aspect), local.y / (local.z * t));
    return s;
}

}  // namespace rh::test
