/*
 * Sets the fixed lights, fog and exposure of the arena on a frame view, and supplies a fixed
 * ringside camera. The spots take their places from rigLampPositions, which the lamp meshes are
 * built from too, so light and lamp move together.
 */
#include "content/ArenaLighting.h"

#include "content/ArenaMeshes.h"

namespace rh::render {

void applyArenaLighting(FrameView& view) {
    view.key.direction = glm::vec3(0.18f, -1.0f, 0.28f);
    view.key.color = glm::vec3(1.0f, 0.96f, 0.9f);
    view.key.intensity = 1.8f;
    view.key.castShadows = true;
    view.key.shadowCenter = glm::vec3(0.0f);
    view.key.shadowExtent = 5.0f;
    view.key.coverRadius = 5.5f;

    view.ambient.sky = glm::vec3(0.04f, 0.045f, 0.065f);
    view.ambient.ground = glm::vec3(0.018f, 0.016f, 0.014f);

    const std::vector<glm::vec3> lamps = rigLampPositions();
    // Counted afresh, so applying the lighting again to the same view does not pile up spots.
    view.spotCount = 0;
    for (const glm::vec3& p : lamps) {
        if (view.spotCount >= kMaxSpotLights) break;
        SpotLight& s = view.spots[std::size_t(view.spotCount++)];
        // For a lamp at x = z = 2.8 and y = 7.35 the aim point is x = z = 0.84 on the mat, about
        // 21 degrees off the vertical.
        s.position = p;
        // Each lamp aims steeply at its own side of the centre; the cones
        // overlap over the ring and die out before the stands.
        s.direction = glm::normalize(glm::vec3(p.x * 0.3f, 0.0f, p.z * 0.3f) - p);
        s.color = glm::vec3(1.0f, 0.95f, 0.86f);
        s.intensity = 22.0f;
        s.innerAngleDegrees = 18.0f;
        s.outerAngleDegrees = 38.0f;
        s.range = 30.0f;
    }
    view.backgroundColor = glm::vec3(0.004f, 0.0045f, 0.007f);
    view.fogDensity = 0.025f;
    view.exposure = 1.0f;
}

CameraView broadcastCamera() {
    CameraView c;
    // Outside the apron's edge at 3.6 and in front of the stands, which start at 6.5.
    c.position = glm::vec3(-5.4f, 2.3f, -1.5f);
    c.rotation = lookRotation(c.position, glm::vec3(0.4f, 0.85f, 0.1f));
    c.fovYDegrees = 38.0f;
    c.nearPlane = 0.2f;
    c.farPlane = 80.0f;
    return c;
}

}  // namespace rh::render
