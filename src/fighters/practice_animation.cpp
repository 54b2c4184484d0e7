/*
 * Looks up the object's animator in start and plays the state named by animation_name; on an
 * object without an animator nothing happens.
 */
#include "fighters/practice_animation.h"

#include "platform/components/Animator.h"
#include "platform/core/TypeBuilder.h"

namespace rh {

RH_DEFINE_COMPONENT(practice_animation)

void practice_animation::describe(TypeBuilder<practice_animation>& t) {
    t.field("anim", &practice_animation::anim).field("animation_name", &practice_animation::animation_name);
}

void practice_animation::start() {
    anim = getComponent<Animator>();
    if (anim) anim->play(animation_name);
}

}  // namespace rh
