#pragma once
// Which UI element a pointer press at a screen position reaches.
#include <vector>

#include "platform/ui/UiTree.h"

namespace rh::ui {

// The topmost element under `screen` that takes presses: an active graphic
// with raycastTarget set (Image, Text) or an object with an enabled control
// (Button, Slider, PointerEventRelay), outside any canvas group that lets
// presses through. Null when the point is outside every such element.
GameObject* raycastTopmost(const std::vector<UiNode>& nodes, glm::vec2 screen);

// The object that handles pointer events for a hit: the hit object or its
// nearest ancestor with an enabled Selectable or PointerEventRelay. Null when
// there is none: the press was taken (blocked) but nothing reacts.
GameObject* pointerHandlerFor(GameObject* hit);

}  // namespace rh::ui
