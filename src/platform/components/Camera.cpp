#include "platform/components/Camera.h"

#include "platform/core/TypeBuilder.h"
#include "platform/core/Engine.h"

namespace rh {

RH_DEFINE_COMPONENT(Camera)

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView).field("nearClip", &Camera::nearClip).field("farClip", &Camera::farClip);
}

Camera* Camera::main(Engine& engine) {
    for (auto* o : engine.findAllWithTag("MainCamera"))
        if (auto* c = o->getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

}  // namespace rh
