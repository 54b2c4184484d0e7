#pragma once
// The window's mouse and touch pointers into the scene's UI: window pixels
// (origin top left) to drawable pixels (origin bottom left), each pointer id
// on its own, so the mouse acts as one finger and several touches (the stick
// and a button) work at once.
#include <glm/glm.hpp>

#include "platform/input/sdl/SdlInput.h"

namespace rh {
class Engine;
}

namespace rh::app {

void routePointer(Engine& engine, const PointerEvent& p, glm::ivec2 windowSize, glm::ivec2 drawableSize);

}  // namespace rh::app
