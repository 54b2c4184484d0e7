/*
 * Expands each quad into four vertices that repeat its shape data, with colors packed into 32
 * bits.
 */
#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

namespace rh::ui {

std::uint32_t packColor(glm::vec4 c) {
    // Clamping keeps out-of-range channels, such as a 1.08 highlight, from spilling into the next
    // byte; 0.5 becomes 128.
    auto b = [](float v) { return std::uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

glm::vec4 unpackColor(std::uint32_t c) {
    return glm::vec4(float(c & 255), float((c >> 8) & 255), float((c >> 16) & 255), float(c >> 24)) / 255.0f;
}

void UiDrawList::add(const Quad& q) {
    const glm::vec2 corners[4] = {
        q.rect.min, {q.rect.max.x, q.rect.min.y}, q.rect.max, {q.rect.min.x, q.rect.max.y}};
    // The corners start at the bottom left with y up, while uvMin belongs to the top left, so v is
    // swapped.
    const glm::vec2 uvs[4] = {{q.uvMin.x, q.uvMax.y}, q.uvMax, {q.uvMax.x, q.uvMin.y}, q.uvMin};
    glm::vec4 shape(q.half, q.radius, q.outlineWidth);
    glm::vec4 params(float(int(q.mode)), q.softness, q.fillAmount, q.fillSpec);
    std::uint32_t outline = packColor(q.outline);
    for (int i = 0; i < 4; ++i) {
        UiVertex v;
        v.pos = corners[i];
        v.pos.x += (corners[i].y - q.slantBase) * q.slant;
        // Uses the unslanted corner, so the shape is evaluated upright and only its screen
        // position leans.
        v.local = corners[i] - q.center;
        v.uv = uvs[i];
        v.color = packColor(q.colors[i]);
        v.outline = outline;
        v.shape = shape;
        v.params = params;
        vertices_.push_back(v);
    }
}

}  // namespace rh::ui
