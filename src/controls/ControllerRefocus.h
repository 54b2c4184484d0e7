#pragma once
// Keeps keyboard and pad navigation of a menu alive: while the menu panel is
// shown and nothing has the UI focus, the focus goes back to the menu's
// first control, so arrows, the d-pad and Submit always have a button to act on.
#include "platform/core/TypeInfo.h"

namespace rh {

class ControllerRefocus : public Component {
    RH_COMPONENT(ControllerRefocus)
public:
    static void describe(TypeBuilder<ControllerRefocus>& t);

    ObjectRef Menu;

    void update() override;

    // The control the focus returns to: the event system's first control when
    // it belongs to Menu, otherwise Menu's first active, interactable control
    // in drawing order. Null when Menu holds none.
    GameObject* firstControl() const;
};

}  // namespace rh
