#pragma once
// Draws a posed skeleton as a stick figure into a Raster through a simple
// orthographic camera: limbs of the fighter's left blue, right red, torso
// grey, far segments paler, head and gloves as discs.
#include <array>
#include <glm/glm.hpp>

#include "platform/anim/Skeleton.h"
#include "platform/anim/sheet/Raster.h"

namespace rh::anim::sheet {

struct SheetCamera {
    glm::vec3 right{0, 0, 1};    // model direction drawn toward screen right
    glm::vec3 up{0, 1, 0};       // model direction drawn toward screen up
    glm::vec3 toward{-1, 0, 0};  // model direction toward the viewer (depth)

    // Orbits the fighter: azimuth in degrees from its front (+Z) toward its
    // left (+X), elevation in degrees above the horizon.
    static SheetCamera orbit(float azimuthDeg, float elevationDeg);
    // Looking straight down, forward drawn up the screen.
    static SheetCamera top();
};

// Where model point p lands: origin is the screen position of the model
// origin, scale pixels per metre.
glm::vec2 project(const SheetCamera& cam, glm::vec2 origin, float scale, const glm::vec3& p);

// Draws the skeleton posed by model (joint matrices from computeModelSpace),
// displaced by offset in model space.
void drawStickFigure(Raster& raster, const SheetCamera& cam, glm::vec2 origin, float scale,
                     const Skeleton& skeleton, const std::array<glm::mat4, kBoneCount>& model,
                     const glm::vec3& offset = glm::vec3(0));

}  // namespace rh::anim::sheet
