#include "platform/components/Camera.h"

#include "platform/core/EngineInternal.h"
#include "platform/core/TypeBuilder.h"

namespace rh {

RH_DEFINE_COMPONENT(Camera)

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip);
}

Camera* Camera::main(Engine& engine) {
    // From the engine's list of cameras; only when several could be the
    // main one does the scene order decide, as a walk of the objects would.
    Camera* only = nullptr;
    int candidates = 0;
    for (Component* c : EngineInternal::componentsOf<Camera>(engine)) {
        auto* cam = static_cast<Camera*>(c);
        GameObject& o = cam->gameObject();
        if (!o.activeInHierarchy() || o.tag() != "MainCamera") continue;
        if (o.getComponent<Camera>() != cam || !cam->isActiveAndEnabled()) continue;
        only = cam;
        ++candidates;
    }
    if (candidates <= 1) return only;
    for (auto* o : engine.findAllWithTag("MainCamera"))
        if (auto* c = o->getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

}  // namespace rh
