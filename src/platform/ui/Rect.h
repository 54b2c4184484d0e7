#pragma once
// An axis-aligned rectangle. Screen rectangles are in pixels with the origin
// at the bottom-left corner and y up.
#include <glm/glm.hpp>

namespace rh::ui {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    static Rect fromPosSize(glm::vec2 pos, glm::vec2 size) { return {pos, pos + size}; }
    glm::vec2 size() const { return max - min; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Inclusive of the lower edges, exclusive of the upper ones, so two
    // rectangles that share an edge never both contain a point on it.
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
    Rect inflated(float by) const { return {min - glm::vec2(by), max + glm::vec2(by)}; }
    Rect translated(glm::vec2 by) const { return {min + by, max + by}; }
    bool operator==(const Rect&) const = default;
};

}  // namespace rh::ui
