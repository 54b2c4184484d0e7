#include "platform/components/AnimationSystem.h"

#include "platform/components/Animator.h"
#include "platform/core/EngineInternal.h"

namespace rh {

void AnimationSystem::animate(float dt) {
    // Index loop: an animation event may create or destroy components.
    const auto& live = EngineInternal::liveComponents(engine_);
    for (std::size_t i = 0; i < live.size(); ++i) {
        Component* c = live[i];
        if (&c->typeInfo() != &Animator::staticType() || !c->isActiveAndEnabled()) continue;
        auto* a = static_cast<Animator*>(c);
        if (a->cullWhenUnseen && !rendering_) continue;
        a->tick(dt);
    }
}

}  // namespace rh
