/*
 * Turns a press, its drags and its release into a direction that other code can poll. The press
 * fixes the centre, a drag measures the finger's offset from it and limits that to
 * MaxStickDistance, and the release zeroes the result. Between events FinalDirection keeps its
 * last value. start disables the component when its object has no relay.
 */
#include "controls/LeftAndroidController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/PointerEventRelay.h"

namespace rh {

RH_DEFINE_COMPONENT(LeftAndroidController)

LeftAndroidController* LeftAndroidController::LeftController = nullptr;

void LeftAndroidController::describe(TypeBuilder<LeftAndroidController>& t) {
    t.field("JoyStickBackground", &LeftAndroidController::JoyStickBackground)
        .field("JoyStick", &LeftAndroidController::JoyStick)
        .field("MaxStickDistance", &LeftAndroidController::MaxStickDistance)
        .field("JoyStickBackgroundScaleFactor", &LeftAndroidController::JoyStickBackgroundScaleFactor)
        .field("JoyStickScaleFactor", &LeftAndroidController::JoyStickScaleFactor)
        .field("PointerDownPosition", &LeftAndroidController::PointerDownPosition)
        .field("PointerDragPosition", &LeftAndroidController::PointerDragPosition)
        .field("FinalDirection", &LeftAndroidController::FinalDirection);
}

void LeftAndroidController::awake() { LeftController = this; }

void LeftAndroidController::start() {
    if (getComponent<ui::PointerEventRelay>()) {
        JoyStickSetup();
        return;
    }
    setEnabled(false);
    logWarning(gameObject().name() +
               " has no pointer event relay attached, so the joystick gets no touches and stays disabled");
}

// The static reference must not outlive the scene that held the joystick.
void LeftAndroidController::onDestroy() {
    // Compared first because a newer joystick may have taken over in awake, and the end of the old
    // one must not clear that reference.
    if (LeftController == this) LeftController = nullptr;
}

void LeftAndroidController::JoyStickSetup() {
    if (JoyStickBackground)
        JoyStickBackground->transform().localScale = glm::vec3(JoyStickBackgroundScaleFactor);
    if (JoyStick) JoyStick->transform().localScale = glm::vec3(JoyStickScaleFactor);
}

void LeftAndroidController::JoyStickEnabler(bool Enable) {
    if (JoyStickBackground) JoyStickBackground->setActive(Enable);
    if (JoyStick) JoyStick->setActive(Enable);
}

void LeftAndroidController::onPointerDown(const ui::PointerEvent& e) {
    // Scaling again on each press lets changed factors take effect at the next touch.
    JoyStickSetup();
    JoyStickEnabler(true);
    PointerDownPosition = glm::vec3(e.position.x, e.position.y, 0.0f);
    if (JoyStick) JoyStick->transform().setPosition(PointerDownPosition);
    if (JoyStickBackground) JoyStickBackground->transform().setPosition(PointerDownPosition);
    FinalDirection = glm::vec3(0.0f);
}

void LeftAndroidController::onDrag(const ui::PointerEvent& e) {
    PointerDragPosition = glm::vec3(e.position.x, e.position.y, 0.0f);
    // With MaxStickDistance 100, a press at (200, 200) and a drag to (500, 600) are 500 apart, so
    // the knob stops at (260, 280) and FinalDirection becomes (0.6, 0.8, 0). A drag of zero length
    // takes the first branch while the limit is above 0, so normalize gets no zero vector.
    const float d = glm::distance(PointerDownPosition, PointerDragPosition);
    glm::vec3 knob = d < MaxStickDistance
                         ? PointerDragPosition
                         : PointerDownPosition +
                               glm::normalize(PointerDragPosition - PointerDownPosition) * MaxStickDistance;
    if (JoyStick) {
        JoyStick->transform().setPosition(knob);
        // Read back so that the direction follows the position the transform reports; without a
        // knob the computed point serves.
        knob = JoyStick->transform().position();
    }
    FinalDirection = (knob - PointerDownPosition) / MaxStickDistance;
}

void LeftAndroidController::onPointerUp(const ui::PointerEvent&) {
    JoyStickEnabler(false);
    FinalDirection = glm::vec3(0.0f);
}

}  // namespace rh
