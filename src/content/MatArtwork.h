#pragma once
// The mat's printed artwork as a colour function of (x, z) on the mat:
// canvas, the centre emblem (a ring round a star), the corner patches and
// the game's name along the apron, in a blocky stencil lettering.
#include <glm/glm.hpp>
#include <string_view>

#include "platform/render/Image.h"

namespace rh::render {

struct MatColors {
    glm::vec3 canvas{0.02f, 0.06f, 0.26f};
    glm::vec3 canvasEdge{0.02f, 0.05f, 0.18f};  // the apron outside the ropes
    glm::vec3 emblem{0.80f, 0.80f, 0.80f};
    glm::vec3 star{0.75f, 0.45f, 0.04f};
    glm::vec3 redCorner{0.50f, 0.02f, 0.02f};
    glm::vec3 blueCorner{0.02f, 0.06f, 0.45f};
    glm::vec3 lettering{0.85f, 0.85f, 0.85f};
};

glm::vec3 matColor(float x, float z, const MatColors& colors = {});

// The mat's artwork as an sRGB texture of size × size texels over the whole
// mat top (±kApronHalf); texel row 0 is z = -kApronHalf, column 0 x = -kApronHalf.
Image makeMatTexture(int size);

// The skirt panel: dark cloth with a white edge and the name, as seen from
// outside. Column 0 is the viewer's left, row 0 the top (the apron's edge).
Image makeSkirtTexture(int width, int height);

// Linear colour to 8-bit sRGB.
std::uint8_t toSrgb8(float linear);

// Stencil text: true where the point (u along the text, v up, in glyph
// cells of 1 × 1 per pixel; a glyph is 5 × 7 cells plus one of spacing)
// falls on a lit pixel of `text`. Only the letters of the game's name and
// a few others are drawn; unknown characters are blank.
bool stencilText(std::string_view text, float u, float v);
inline constexpr float kGlyphAdvance = 6.0f;
inline constexpr float kGlyphHeight = 7.0f;

}  // namespace rh::render
