/*
 * Moves an object by a world displacement: the first active component that is a RootMotionReceiver
 * takes all of it, otherwise the transform is translated directly.
 */
#include "platform/components/Motion.h"

#include "platform/components/Animator.h"
#include "platform/core/GameObject.h"

namespace rh {

void moveObject(GameObject& object, const glm::vec3& worldDelta) {
    for (auto& c : object.components())
        if (auto* r = componentAs<RootMotionReceiver>(c.get()); r && c->isActiveAndEnabled()) {
            r->applyRootMotion(worldDelta);
            return;
        }
    object.transform().translate(worldDelta);
}

}  // namespace rh
