/*
 * Copies its fields into the animator's parameters once, in start, so a field changed later does
 * not reach the animation.
 */
#include "fighters/CrowdState.h"

#include "fighters/AnimatorNames.h"
#include "platform/components/Animator.h"
#include "platform/core/TypeBuilder.h"

namespace rh {

RH_DEFINE_COMPONENT(CrowdState)

void CrowdState::describe(TypeBuilder<CrowdState>& t) {
    t.field("Anim", &CrowdState::Anim)
        .field("ID", &CrowdState::ID)
        .field("Clap", &CrowdState::Clap)
        .field("Celeberate", &CrowdState::Celeberate);
}

void CrowdState::start() {
    Anim = getComponent<Animator>();
    // Without an animator on the same object the choice is dropped silently.
    if (!Anim) return;
    Anim->setBool(animnames::kClap, Clap);
    Anim->setFloat(animnames::kAnimID, float(ID));
    Anim->setBool(animnames::kCelebrate, Celeberate);
}

}  // namespace rh
