/*
 * Ties a ragdoll's lifetime to its component: awake builds it in the physics world and onDestroy
 * frees it, while the physics system drives it in between.
 */
#include "platform/components/Puppet.h"

#include "platform/components/Animator.h"
#include "platform/components/CharacterCapsule.h"
#include "platform/components/PhysicsSystem.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Puppet.h"

namespace rh {

RH_DEFINE_COMPONENT(Puppet)
RH_DEFINE_COMPONENT(PuppetBehaviour)

void Puppet::describe(TypeBuilder<Puppet>& t) { t.field("state", &Puppet::state); }

void PuppetBehaviour::describe(TypeBuilder<PuppetBehaviour>& t) {
    t.field("normalMode", &PuppetBehaviour::normalMode)
        .field("activateOnStaticCollisions", &PuppetBehaviour::activateOnStaticCollisions)
        .field("knockOutDistance", &PuppetBehaviour::knockOutDistance);
}

// Defined here, where physics::Puppet is a complete type, because the unique_ptr needs that to
// delete it.
Puppet::~Puppet() = default;

void Puppet::awake() {
    PhysicsSystem* ps = PhysicsSystem::of(engine());
    auto* animator = getComponent<Animator>();
    auto* body = getComponent<CharacterCapsule>();
    // The capsule must already hold its slot at this point. If anything is missing, ragdoll_ stays
    // null and the physics step passes this puppet over.
    if (!ps || !animator || !body || body->slot() < 0) return;
    ragdoll_ = std::make_unique<physics::Puppet>(ps->world(), animator->skeleton(), body->slot());
}

void Puppet::onDestroy() { ragdoll_.reset(); }

}  // namespace rh
