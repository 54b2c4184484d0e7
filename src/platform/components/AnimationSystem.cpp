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

namespace {

// Where an object stands in the world, composed through its parents by their
// offsets, rotations and scales: a few dozen operations where their matrices
// take hundreds, and as good for choosing how often a spectator moves.
glm::vec3 placeInWorld(const GameObject& object) {
    glm::vec3 p = object.transform().localPosition;
    for (const GameObject* o = object.parent(); o; o = o->parent()) {
        const Transform& t = o->transform();
        p = t.localPosition + t.localRotation * (t.localScale * p);
    }
    return p;
}

}  // namespace

int AnimationSystem::unseenInterval(const Animator& a) const {
    if (!hasEye_) return 1;
    const glm::vec3 d = placeInWorld(a.gameObject()) - eye_;
    const float d2 = glm::dot(d, d);
    return d2 < kNearView * kNearView ? 1 : d2 < kFarView * kFarView ? 2 : 3;
}

}  // namespace rh
