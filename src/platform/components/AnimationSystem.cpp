#include "platform/components/AnimationSystem.h"

#include "platform/components/Animator.h"
#include "platform/core/EngineInternal.h"

namespace rh {

void AnimationSystem::animate(float dt) {
    // The engine's list of animators, asked again at every step: an
    // animation event may add components, which rebuilds it (in creation
    // order, so the new ones come after the ones already evaluated; nothing
    // leaves it before the end of the frame).
    for (std::size_t i = 0;; ++i) {
        const auto& animators = EngineInternal::componentsOf<Animator>(engine_);
        if (i >= animators.size()) break;
        Component* c = animators[i];
        if (!c->isActiveAndEnabled()) continue;
        auto* a = static_cast<Animator*>(c);
        if (a->cullWhenUnseen && !rendering_) continue;
        a->tick(dt);
    }
}

}  // namespace rh
