#pragma once
// Makes its object's rectangle take pointer presses and forwards the press,
// every drag and the release of that pointer to the object's enabled
// components that implement PointerHandler, and to the designer's event
// lists (for instance an on-screen punch button: down calls PunchFunc with 1,
// up calls it with 0). While a pointer holds it, the object may show itself
// pressed: scaled by pressedScale and its image tinted by pressedTint
// (1 and white, the defaults, show nothing).
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiComponent.h"
#include "platform/ui/UiEvent.h"

namespace rh::ui {

class PointerEventRelay : public UiComponent {
    RH_COMPONENT(PointerEventRelay)
public:
    static void describe(TypeBuilder<PointerEventRelay>& t);

    UiEvent<> onPointerDown;
    UiEvent<> onDrag;
    UiEvent<> onPointerUp;
    float pressedScale = 1.0f;
    glm::vec4 pressedTint{1.0f};

    void pointerDown(const PointerEvent& e);
    void drag(const PointerEvent& e);
    void pointerUp(const PointerEvent& e);

    // Presses currently held on this relay.
    int activePointers() const { return active_; }

private:
    template <class F>
    void forward(F&& fn);
    void showPressed(bool pressed);
    int active_ = 0;
    glm::vec3 restScale_{1.0f};
    glm::vec4 restColor_{1.0f};
};

}  // namespace rh::ui
