#include "platform/components/AnimationSystem.h"

#include "platform/components/Animator.h"
#include "platform/components/Camera.h"
#include "platform/core/EngineInternal.h"

namespace rh {

void AnimationSystem::animate(float dt) {
    SpentTime::Scope timed(spent_);
    ++frame_;
    Camera* cam = rendering_ ? Camera::main(engine_) : nullptr;
    hasEye_ = cam != nullptr;
    if (cam) eye_ = cam->transform().position();
    evaluate(gameAnimators_, false, dt);
    // With nothing drawn the picture-only animators are not even visited.
    if (rendering_) evaluate(pictureAnimators_, true, dt);
}

void AnimationSystem::refreshLists() {
    const std::uint64_t generation = EngineInternal::liveGeneration(engine_);
    if (generation == listedGeneration_) return;
    listedGeneration_ = generation;
    gameAnimators_.clear();
    pictureAnimators_.clear();
    for (Component* c : EngineInternal::componentsOf<Animator>(engine_)) {
        auto* a = static_cast<Animator*>(c);
        (a->cullWhenUnseen ? pictureAnimators_ : gameAnimators_).push_back(a);
    }
}

void AnimationSystem::evaluate(std::vector<Animator*>& list, bool pictureOnly, float dt) {
    // Checked again at every step, but rebuilt only when an animation event
    // added components (they come after the animators already evaluated:
    // nothing leaves the scene before the end of the frame).
    for (std::size_t i = 0;; ++i) {
        refreshLists();
        if (i >= list.size()) break;
        Animator* a = list[i];
        if (!a->isActiveAndEnabled()) continue;
        if (pictureOnly) {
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
