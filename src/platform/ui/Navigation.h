#pragma once
// Moving the focus with arrow keys or a pad's d-pad: from the edge of the
// focused control that faces the pressed direction to the interactable
// control whose nearest point lies most along that direction for the
// shortest distance (score = distance along the direction / distance²).
#include <glm/glm.hpp>
#include <vector>

#include "platform/ui/UiTree.h"

namespace rh::ui {

class Selectable;

// The focusable controls in drawing order.
std::vector<std::pair<Selectable*, Rect>> focusableControls(const std::vector<UiNode>& nodes);

// direction: (1,0) right, (-1,0) left, (0,1) up, (0,-1) down. Null when no
// control lies that way.
Selectable* navigationTarget(const std::vector<UiNode>& nodes, const Selectable& from, glm::ivec2 direction);

}  // namespace rh::ui
