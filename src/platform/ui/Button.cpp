/*
 * Sends pointer release, submit and the exposed Click method through click(), so the one
 * isInteractable() test there covers all three; a release outside does nothing.
 */
#include "platform/ui/Button.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"

namespace rh::ui {

RH_DEFINE_COMPONENT(Button)

void Button::describe(TypeBuilder<Button>& t) {
    describeSelectable(t);
    t.field("onClick", &Button::onClick)
        .field("pressedScale", &Button::pressedScale)
        .method("Click", &Button::click);
}

void Button::click() {
    if (!isInteractable()) return;
    onClick.invoke();
}

void Button::pointerUp(const PointerEvent&, bool inside) {
    if (inside) click();
}

}  // namespace rh::ui
