#pragma once
// Everything the renderer needs to know about one frame apart from the
// objects: where the camera is and how the scene is lit. Plain values, so a
// Camera or Light component only has to copy its fields in here.
#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rh::render {

struct CameraView {
    glm::vec3 position{0.0f, 1.6f, -5.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // forward = rotation * +Z, up = rotation * +Y
    float fovYDegrees = 45.0f;                   // vertical field of view
    float nearPlane = 0.1f;
    float farPlane = 120.0f;
};

// The lighting rig's main light: directional, with a shadow map over
// [shadowCenter ± shadowExtent]. With coverRadius > 0 it only reaches that
// far (horizontally) from shadowCenter, like a rig hung over the ring.
struct KeyLight {
    glm::vec3 direction{0.2f, -1.0f, 0.3f};  // the way the light travels
    glm::vec3 color{1.0f, 0.97f, 0.92f};     // linear RGB
    float intensity = 2.0f;
    bool castShadows = true;
    glm::vec3 shadowCenter{0.0f, 0.0f, 0.0f};
    float shadowExtent = 6.0f;  // half size of the shadowed square, metres
    float coverRadius = 0.0f;   // 0: everywhere
};

struct HemisphereAmbient {
    glm::vec3 sky{0.05f, 0.055f, 0.07f};      // light from above (linear RGB)
    glm::vec3 ground{0.02f, 0.018f, 0.016f};  // bounce from below
};

struct SpotLight {
    glm::vec3 position{0.0f, 6.0f, 0.0f};
    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    glm::vec3 color{1.0f, 1.0f, 1.0f};
    float intensity = 20.0f;          // at 1 m; falls off with distance squared
    float innerAngleDegrees = 20.0f;  // full intensity inside this half-angle
    float outerAngleDegrees = 35.0f;  // nothing beyond this half-angle
    float range = 20.0f;              // fades to zero at this distance
};

inline constexpr int kMaxSpotLights = 4;

struct FrameView {
    CameraView camera;
    glm::ivec2 viewport{1280, 720};  // pixels
    KeyLight key;
    HemisphereAmbient ambient;
    std::array<SpotLight, kMaxSpotLights> spots{};
    int spotCount = 0;
    glm::vec3 backgroundColor{0.01f, 0.01f, 0.015f};  // linear; also the fog colour
    float fogDensity = 0.02f;                         // exponential-squared fog per metre
    float exposure = 1.0f;
};

// Matrices derived from the camera (OpenGL clip conventions).
glm::mat4 viewMatrix(const CameraView& camera);
glm::mat4 projectionMatrix(const CameraView& camera, float aspect);
// A rotation whose forward (+Z) points from `eye` to `target`, with +Y up.
glm::quat lookRotation(const glm::vec3& eye, const glm::vec3& target,
                       const glm::vec3& up = glm::vec3(0, 1, 0));

}  // namespace rh::render
