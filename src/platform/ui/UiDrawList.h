#pragma once
// What the UI painter produces and the GL renderer draws: quads of one
// vertex format, back to front, all drawn by one shader. A quad is either a
// rounded rectangle evaluated as a signed distance in the fragment shader,
// or a glyph / icon whose distance comes from an atlas texture; either can
// carry an outline, a soft edge (shadows) and a fill-amount clip.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/ui/Rect.h"

namespace rh::ui {

enum class QuadMode { Shape = 0, Glyph = 1, Icon = 2 };

struct UiVertex {
    glm::vec2 pos;          // screen pixels, y up
    glm::vec2 local;        // pixels from the shape's centre (before any italic slant)
    glm::vec2 uv;           // atlas texture coordinate, row 0 first
    std::uint32_t color;    // RGBA8, straight alpha
    std::uint32_t outline;  // RGBA8
    glm::vec4 shape;        // half size (px), corner radius (px) or px per texel unit, outline width (px)
    glm::vec4 params;       // mode, softness (px), fill amount, fill spec
};
static_assert(sizeof(UiVertex) == 64, "the GL vertex layout expects 64 bytes");

// Fill spec: method (FillMethod) + 4 * origin + 16 if clockwise.
inline float fillSpec(int method, int origin, bool clockwise) {
    return float((method & 3) + 4 * (origin & 3) + (clockwise ? 16 : 0));
}

std::uint32_t packColor(glm::vec4 c);
glm::vec4 unpackColor(std::uint32_t c);

struct Quad {
    Rect rect;                           // the quad drawn, screen pixels
    glm::vec2 center{0.0f};              // of the shape
    glm::vec2 half{0.0f};                // of the shape
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // at the quad's top-left and bottom-right corners
    glm::vec4 colors[4];                 // bottom-left, bottom-right, top-right, top-left
    glm::vec4 outline{0.0f};
    QuadMode mode = QuadMode::Shape;
    float radius = 0.0f;  // Shape: corner radius; Glyph/Icon: px per texel unit
    float outlineWidth = 0.0f;
    float softness = 0.0f;
    float fillAmount = 1.0f;
    float fillSpec = 0.0f;
    float slant = 0.0f;  // italic: x shift per pixel above slantBase
    float slantBase = 0.0f;

    void setColor(glm::vec4 c) { colors[0] = colors[1] = colors[2] = colors[3] = c; }
};

class UiDrawList {
public:
    void add(const Quad& q);
    void clear() { vertices_.clear(); }
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    std::size_t quadCount() const { return vertices_.size() / 4; }

private:
    std::vector<UiVertex> vertices_;
};

}  // namespace rh::ui
