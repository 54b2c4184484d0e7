#include "platform/components/AnimationSystem.h"

#include "platform/components/Animator.h"
#include "platform/components/Camera.h"
#include "platform/core/EngineInternal.h"

namespace rh {

void AnimationSystem::animate(float dt) {
    ++frame_;
    Camera* cam = rendering_ ? Camera::main(engine_) : nullptr;
    hasEye_ = cam != nullptr;
    if (cam) eye_ = cam->transform().position();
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
        if (a->cullWhenUnseen) {
            if (!rendering_) continue;
            const int every = unseenInterval(*a);
            // Spread over the frames, so each frame evaluates its share.
            if ((frame_ + i) % std::size_t(every) != 0) {
                a->postpone(dt);
                continue;
            }
        }
        a->tick(dt);
    }
}

int AnimationSystem::unseenInterval(const Animator& a) const {
    if (!hasEye_) return 1;
    const float d = glm::distance(a.transform().position(), eye_);
    return d < kNearView ? 1 : d < kFarView ? 2 : 3;
}

}  // namespace rh
