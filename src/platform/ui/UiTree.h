#pragma once
// The visible UI in drawing order: every active object under every active
// root canvas (canvases by sortOrder, then scene order; parents before
// children, later siblings after earlier ones, so later means on top).
// Painting and pointer hit tests both walk this list. Uses the rectangles of
// the last layout pass.
#include <vector>

#include "platform/ui/Rect.h"

namespace rh {
class Engine;
class GameObject;
}  // namespace rh

namespace rh::ui {

class Canvas;

struct UiNode {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    Rect rect;           // screen pixels; an object without a RectTransform has its parent's
    Rect drawRect;       // as drawn: a held button's subtree shrinks a little
    float scale = 1.0f;  // canvas units to pixels at this object
    float drawScale = 1.0f;
    float alpha = 1.0f;  // product of the canvas groups above
    bool interactable = true;
    bool blocksRaycasts = true;
    int depth = 0;  // 0 for the canvas object
};

std::vector<UiNode> collectUiNodes(const Engine& engine);

// The root canvases that draw, in drawing order.
std::vector<Canvas*> drawOrderCanvases(const Engine& engine);

}  // namespace rh::ui
