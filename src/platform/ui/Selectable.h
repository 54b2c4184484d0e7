#pragma once
// Base of the controls that take focus and presses (buttons, sliders). The
// control tints its target graphic by state; the event system sets the
// hover (mouse), press and focus flags.
#include <glm/glm.hpp>

#include "platform/ui/UiComponent.h"

namespace rh::ui {

class Image;
struct PointerEvent;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public UiComponent {
public:
    bool interactable = true;
    Ref<Image> targetGraphic;  // null: the Image on this object
    glm::vec4 normalColor{1, 1, 1, 1};
    glm::vec4 highlightedColor{1.08f, 1.08f, 1.08f, 1};
    glm::vec4 pressedColor{0.8f, 0.8f, 0.8f, 1};
    glm::vec4 selectedColor{1.15f, 1.15f, 1.15f, 1};
    glm::vec4 disabledColor{0.55f, 0.55f, 0.55f, 0.6f};

    // Interactable, active and enabled, and no canvas group above it forbids it.
    bool isInteractable() const;
    SelectionState state() const;
    glm::vec4 tint() const;
    Image* graphic() const;

    // Event system.
    void setHovered(bool on) { hovered_ = on; }
    // Held by a pointer; `inside`: that pointer is over the control now.
    void setPressed(bool held, bool inside) {
        pressed_ = held;
        pressInside_ = held && inside;
    }
    void setFocused(bool on, bool visible) {
        focused_ = on;
        focusVisible_ = on && visible;
    }
    bool hovered() const { return hovered_; }
    bool held() const { return pressed_; }
    // Held with the pointer over it: drawn pressed, and a release clicks.
    bool pressed() const { return pressed_ && pressInside_; }
    bool focused() const { return focused_; }

    virtual void pointerDown(const PointerEvent&) {}
    virtual void pointerDrag(const PointerEvent&) {}
    // `inside`: the pointer went up over this control.
    virtual void pointerUp(const PointerEvent&, bool /*inside*/) {}
    virtual void submit() {}
    // Whether the control can hold the focus and take presses (a bar cannot).
    virtual bool focusable() const { return true; }
    // A move key while focused; true when the control used it (a slider
    // along its own axis), false to move the focus on.
    virtual bool navigateWithin(glm::ivec2 /*direction*/) { return false; }

protected:
    template <class T>
    static void describeSelectable(TypeBuilder<T>& t);

private:
    bool hovered_ = false;
    bool pressed_ = false;
    bool pressInside_ = false;
    bool focused_ = false;
    bool focusVisible_ = false;  // focus from keys or code shows; focus from a tap does not
};

template <class T>
void Selectable::describeSelectable(TypeBuilder<T>& t) {
    t.field("interactable", static_cast<bool T::*>(&Selectable::interactable))
        .field("targetGraphic", static_cast<Ref<Image> T::*>(&Selectable::targetGraphic))
        .field("normalColor", static_cast<glm::vec4 T::*>(&Selectable::normalColor))
        .field("highlightedColor", static_cast<glm::vec4 T::*>(&Selectable::highlightedColor))
        .field("pressedColor", static_cast<glm::vec4 T::*>(&Selectable::pressedColor))
        .field("selectedColor", static_cast<glm::vec4 T::*>(&Selectable::selectedColor))
        .field("disabledColor", static_cast<glm::vec4 T::*>(&Selectable::disabledColor));
}

}  // namespace rh::ui
