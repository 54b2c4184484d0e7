/*
 * Turns the touch of one finger into a direction, with a stick that appears where the finger
 * lands. onPointerDown claims the finger and sets the centre, onDrag moves the knob and derives
 * FinalDirection, and onPointerUp frees the finger and hides the stick. finger_ ties the three
 * together: while it holds an id, events from other pointers change nothing.
 */
#include "controls/LeftAndroidController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Canvas.h"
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

// With several joysticks, the last one to awake holds the reference.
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

// Hidden with the touch controls: the finger's release may never reach it.
void LeftAndroidController::onDisable() {
    // If the old id stayed here, onPointerDown would turn away every new finger, and
    // FinalDirection would keep its last value.
    finger_ = kNoFinger;
    FinalDirection = glm::vec3(0.0f);
}

// The static reference must not outlive the scene that held the joystick.
void LeftAndroidController::onDestroy() {
    // Another joystick may have taken the reference in its own awake; it is then left in place.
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

// The nearest canvas, searched from this object upwards, scales the reach: a MaxStickDistance of
// 50 under a canvas scale of 2 gives 100. Without a canvas the distance is used as it is.
float LeftAndroidController::travel() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* canvas = o->getComponent<ui::Canvas>()) return MaxStickDistance * canvas->scale();
    return MaxStickDistance;
}

void LeftAndroidController::onPointerDown(const ui::PointerEvent& e) {
    if (finger_ != kNoFinger) return;  // a second finger: the stick is taken
    finger_ = e.pointerId;
    JoyStickSetup();
    JoyStickEnabler(true);
    // This point is the centre from which onDrag measures, so the direction starts at zero
    // wherever the finger lands.
    PointerDownPosition = glm::vec3(e.position.x, e.position.y, 0.0f);
    if (JoyStick) JoyStick->transform().setPosition(PointerDownPosition);
    if (JoyStickBackground) JoyStickBackground->transform().setPosition(PointerDownPosition);
    FinalDirection = glm::vec3(0.0f);
}

void LeftAndroidController::onDrag(const ui::PointerEvent& e) {
    if (e.pointerId != finger_) return;
    const float radius = travel();
    PointerDragPosition = glm::vec3(e.position.x, e.position.y, 0.0f);
    const float d = glm::distance(PointerDownPosition, PointerDragPosition);
    // Inside the radius the knob sits under the finger, beyond it on the circle's edge. With the
    // centre at (100, 100), a radius of 50 and the finger at (200, 100), the knob goes to (150,
    // 100) and the direction becomes (1, 0, 0). With a positive radius, a finger still at the
    // centre takes the first branch, so a zero vector is not normalized.
    glm::vec3 knob =
        d < radius ? PointerDragPosition
                   : PointerDownPosition + glm::normalize(PointerDragPosition - PointerDownPosition) * radius;
    if (JoyStick) {
        JoyStick->transform().setPosition(knob);
        // Read back so that the direction follows where the transform really ended up; without a
        // JoyStick object the computed point serves.
        knob = JoyStick->transform().position();
    }
    FinalDirection = (knob - PointerDownPosition) / radius;
}

void LeftAndroidController::onPointerUp(const ui::PointerEvent& e) {
    // Lifting a second finger must not end the drag of the first.
    if (e.pointerId != finger_) return;
    finger_ = kNoFinger;
    JoyStickEnabler(false);
    FinalDirection = glm::vec3(0.0f);
}

}  // namespace rh
