/*
 * Resolves a press in two steps: raycastTopmost finds the element that takes it, then
 * pointerHandlerFor climbs from there to the object that reacts.
 */
#include "platform/ui/HitTest.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventRelay.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace rh::ui {

namespace {

bool isControl(const Component& c) {
    return c.enabled() && (componentAs<Selectable>(&c) || componentAs<PointerEventRelay>(&c));
}

bool takesPresses(const GameObject& o) {
    for (auto& c : o.components()) {
        // A disabled graphic or control does not stop a press, which can then reach elements
        // beneath.
        if (!c->enabled()) continue;
        if (auto* img = componentAs<Image>(c.get()); img && img->raycastTarget) return true;
        if (auto* txt = componentAs<Text>(c.get()); txt && txt->raycastTarget) return true;
        if (isControl(*c)) return true;
    }
    return false;
}

}  // namespace

GameObject* raycastTopmost(const std::vector<UiNode>& nodes, glm::vec2 screen) {
    // Later nodes lie on top, so the search runs backwards and the first match wins.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (it->blocksRaycasts && it->rect.contains(screen) && takesPresses(*it->object)) return it->object;
    return nullptr;
}

GameObject* pointerHandlerFor(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        for (auto& c : o->components())
            if (isControl(*c)) return o;
    return nullptr;
}

}  // namespace rh::ui
