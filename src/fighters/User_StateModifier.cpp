/*
 * Each update reads the attacking parameter and the Alive flag and writes them into the ragdoll
 * components as settings. A value set elsewhere lasts only until the next update.
 */
#include "fighters/User_StateModifier.h"

#include "fighters/AnimatorNames.h"
#include "fighters/User_Stats.h"
#include "platform/components/Animator.h"
#include "platform/core/TypeBuilder.h"

namespace rh {

RH_DEFINE_COMPONENT(User_StateModifier)

void User_StateModifier::describe(TypeBuilder<User_StateModifier>& t) {
    t.field("anim", &User_StateModifier::anim)
        .field("US_Script", &User_StateModifier::US_Script)
        .field("Puppet", &User_StateModifier::Puppet)
        .field("PuppetBehaviour", &User_StateModifier::PuppetBehaviour);
}

void User_StateModifier::start() {
    anim = getComponent<Animator>();
    US_Script = getComponent<User_Stats>();
}

void User_StateModifier::update() {
    // Without an animator the fighter counts as not attacking, which gives a knockOutDistance of 5
    // instead of 15.
    const float attacking = anim ? anim->getFloat(animnames::kAttacking) : 0.0f;
    if (PuppetBehaviour) {
        PuppetBehaviour->normalMode = PuppetNormalMode::Kinematic;
        PuppetBehaviour->activateOnStaticCollisions = attacking != 0.0f;
        PuppetBehaviour->knockOutDistance = attacking != 0.0f ? 15.0f : 5.0f;
    }
    // Follows the flag both ways, so a fighter set alive again gets its puppet back.
    if (Puppet && US_Script) Puppet->state = US_Script->Alive ? PuppetState::Alive : PuppetState::Dead;
}

}  // namespace rh
