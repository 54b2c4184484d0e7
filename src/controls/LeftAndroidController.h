#pragma once
// The floating on-screen joystick of the touch scheme. It sits on the
// joystick's touch area, next to the UI's pointer event relay that hands it
// the area's presses, drags and releases: the base and knob appear where the
// finger lands, the knob follows the finger within MaxStickDistance, and
// FinalDirection (length at most 1) is the knob's offset over that radius.
// Positions are the UI's screen pixels (origin bottom left, y up);
// MaxStickDistance is in units of the joystick's canvas, so the travel
// scales with the screen as the base and knob art do. The first finger on
// the area owns the stick until it lifts; other fingers there are ignored.
#include <glm/glm.hpp>

#include "platform/core/TypeInfo.h"
#include "platform/ui/PointerEvent.h"

namespace rh {

class LeftAndroidController : public Component, public ui::PointerHandler {
    RH_COMPONENT(LeftAndroidController)
public:
    static void describe(TypeBuilder<LeftAndroidController>& t);

    // The scene's joystick: the one created last (null once it is gone).
    static LeftAndroidController* LeftController;

    ObjectRef JoyStickBackground;
    ObjectRef JoyStick;
    float MaxStickDistance = 0.0f;  // screen pixels, > 0
    float JoyStickBackgroundScaleFactor = 0.0f;
    float JoyStickScaleFactor = 0.0f;
    glm::vec3 PointerDownPosition{0.0f};
    glm::vec3 PointerDragPosition{0.0f};
    glm::vec3 FinalDirection{0.0f};

    void JoyStickSetup();
    void JoyStickEnabler(bool Enable);

    void awake() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

    void onPointerDown(const ui::PointerEvent& e) override;
    void onDrag(const ui::PointerEvent& e) override;
    void onPointerUp(const ui::PointerEvent& e) override;

    // MaxStickDistance in screen pixels on the current screen.
    float travel() const;

private:
    static constexpr int kNoFinger = -2;  // not a pointer id (the mouse is -1)
    int finger_ = kNoFinger;
};

}  // namespace rh
