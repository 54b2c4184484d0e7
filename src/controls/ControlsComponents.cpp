/*
 * Adds the four control components to the registry it is handed, so a single call covers the touch
 * joystick, menu refocus, exit key and key strip.
 */
#include "controls/ControlsComponents.h"

#include "controls/ControllerRefocus.h"
#include "controls/ExitOut.h"
#include "controls/KeyHintText.h"
#include "controls/LeftAndroidController.h"
#include "platform/core/ComponentRegistry.h"

namespace rh {

void registerControlsComponents(ComponentRegistry& registry) {
    registry.add<LeftAndroidController>();
    registry.add<ControllerRefocus>();
    registry.add<ExitOut>();
    registry.add<KeyHintText>();
}

}  // namespace rh
