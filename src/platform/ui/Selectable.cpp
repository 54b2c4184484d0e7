/*
 * Derives a control's state, and from it the tint, at each call from its flags and the canvas
 * groups above it, so no stored state can fall behind the flags.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace rh::ui {

bool Selectable::isInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    return groupStateOf(gameObject()).interactable;
}

SelectionState Selectable::state() const {
    // The order sets the priority: a focused control under the mouse shows Selected, and a held
    // one whose pointer has slid off falls through to focus or hover.
    if (!isInteractable()) return SelectionState::Disabled;
    if (pressed()) return SelectionState::Pressed;
    if (focusVisible_) return SelectionState::Selected;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

glm::vec4 Selectable::tint() const {
    switch (state()) {
        case SelectionState::Highlighted:
            return highlightedColor;
        case SelectionState::Pressed:
            return pressedColor;
        case SelectionState::Selected:
            return selectedColor;
        case SelectionState::Disabled:
            return disabledColor;
        case SelectionState::Normal:
            break;
    }
    return normalColor;
}

Image* Selectable::graphic() const { return targetGraphic ? targetGraphic.get() : getComponent<Image>(); }

}  // namespace rh::ui
