#include "controls/ExitOut.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace rh {

RH_DEFINE_COMPONENT(ExitOut)

// Only the frame the key went down: holding it loads the scene once.
void ExitOut::update() {
    if (engine().input().getKeyDown("Escape")) engine().loadScene(0);
}

}  // namespace rh
