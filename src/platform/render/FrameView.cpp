#include "platform/render/FrameView.h"

#include <glm/gtc/matrix_transform.hpp>

namespace rh::render {

glm::mat4 viewMatrix(const CameraView& camera) {
    // The camera looks along its +Z; OpenGL's eye space looks along -Z, so
    // turn half a revolution about Y before inverting the camera transform.
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), camera.position) *
                            glm::mat4_cast(camera.rotation) *
                            glm::mat4_cast(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    return glm::inverse(world);
}

glm::mat4 projectionMatrix(const CameraView& camera, float aspect) {
    return glm::perspective(glm::radians(camera.fovYDegrees), aspect, camera.nearPlane, camera.farPlane);
}

glm::quat lookRotation(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 f = glm::normalize(target - eye);
    glm::vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-8f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    // Columns: where +X, +Y, +Z of the camera go.
    return glm::quat_cast(glm::mat3(r, u, f));
}

}  // namespace rh::render
