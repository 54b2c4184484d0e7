#include "platform/ui/Navigation.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Selectable.h"

namespace rh::ui {

std::vector<std::pair<Selectable*, Rect>> focusableControls(const std::vector<UiNode>& nodes) {
    std::vector<std::pair<Selectable*, Rect>> out;
    for (const UiNode& n : nodes) {
        if (!n.interactable) continue;
        for (auto& c : n.object->components())
            if (auto* s = componentAs<Selectable>(c.get()); s && s->isInteractable() && s->focusable()) {
                out.emplace_back(s, n.rect);
                break;
            }
    }
    return out;
}

namespace {

// The point of `r`'s edge that faces along `dir` from its centre.
glm::vec2 edgePoint(const Rect& r, glm::vec2 dir) {
    glm::vec2 half = r.size() * 0.5f;
    return r.center() + dir * half;
}

}  // namespace

Selectable* navigationTarget(const std::vector<UiNode>& nodes, const Selectable& from, glm::ivec2 direction) {
    auto controls = focusableControls(nodes);
    const Rect* fromRect = nullptr;
    for (auto& [s, r] : controls)
        if (s == &from) fromRect = &r;
    if (!fromRect) {
        // The focused control may be non-interactable now; it still has a place.
        for (const UiNode& n : nodes)
            if (n.object == &from.gameObject()) fromRect = &n.rect;
    }
    if (!fromRect) return nullptr;
    glm::vec2 dir(direction);
    if (dir == glm::vec2(0.0f)) return nullptr;
    dir = glm::normalize(dir);
    glm::vec2 start = edgePoint(*fromRect, dir);
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (auto& [s, r] : controls) {
        if (s == &from) continue;
        // The candidate's nearest point, not its centre: a wide slider below
        // a row of buttons must not win a sideways move inside that row.
        glm::vec2 v = glm::clamp(start, r.min, r.max) - start;
        float along = glm::dot(dir, v);
        if (along <= 0.0f) continue;
        float score = along / glm::dot(v, v);
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

}  // namespace rh::ui
