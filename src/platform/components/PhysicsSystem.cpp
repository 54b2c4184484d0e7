/*
 * Steps the physics world and carries poses both ways between animators and ragdolls. Each step
 * hands every ready puppet its animated pose as a target, advances the world once, then returns
 * simulated poses to the animators as overrides. Four collision slots are lent out as bits of
 * slots_, and a scene change resets world and slots together.
 */
#include "platform/components/PhysicsSystem.h"

#include "platform/components/Animator.h"
#include "platform/components/CharacterCapsule.h"
#include "platform/components/Puppet.h"
#include "platform/components/StaticColliderSource.h"
#include "platform/physics/Puppet.h"

namespace rh {

namespace {

physics::PuppetBehaviourSettings settingsOf(const PuppetBehaviour* b) {
    physics::PuppetBehaviourSettings s;
    if (!b) return s;
    s.normalMode = b->normalMode == PuppetNormalMode::Active ? physics::NormalMode::Active
                                                             : physics::NormalMode::Kinematic;
    s.activateOnStaticCollisions = b->activateOnStaticCollisions;
    s.knockOutDistance = b->knockOutDistance;
    return s;
}

}  // namespace

PhysicsSystem::PhysicsSystem(Engine& engine)
    : engine_(engine), world_(std::make_unique<physics::PhysicsWorld>()) {
    engine_.setService<PhysicsSystem>(this);
}

PhysicsSystem::~PhysicsSystem() {
    if (engine_.service<PhysicsSystem>() == this) engine_.setService<PhysicsSystem>(nullptr);
}

// Takes the lowest free slot: with 0 and 2 held, slots_ is 0b101, so 1 is returned and slots_
// becomes 0b111. Returns -1 when all four are held.
int PhysicsSystem::takeSlot() {
    for (int s = 0; s < 4; ++s)
        if (!(slots_ & (1u << s))) {
            slots_ |= 1u << s;
            return s;
        }
    return -1;
}

void PhysicsSystem::releaseSlot(int slot) {
    // A holder that got -1 may still call this; shifting by a negative count would be undefined.
    if (slot >= 0) slots_ &= ~(1u << slot);
}

void PhysicsSystem::sceneChanged() {
    // The old scene's bodies are gone with its components; start a clean world.
    world_ = std::make_unique<physics::PhysicsWorld>();
    staticsBuilt_ = false;
    slots_ = 0;
}

void PhysicsSystem::physicsStep(float dt) {
    SpentTime::Scope timed(spent_);
    if (!staticsBuilt_) {
        // Until a source exists and reports success, the flag stays false and the next step tries
        // again.
        if (auto* source = engine_.findObjectOfType<StaticColliderSource>())
            staticsBuilt_ = source->addStaticColliders(*world_);
    }
    auto puppets = engine_.findObjectsOfType<Puppet>();
    for (Puppet* p : puppets) {
        physics::Puppet* rag = p->ragdoll();
        auto* animator = p->getComponent<Animator>();
        if (!rag || !animator) continue;
        rag->setBehaviour(settingsOf(p->getComponent<PuppetBehaviour>()));
        rag->setState(p->state == PuppetState::Dead ? physics::PuppetState::Dead
                                                    : physics::PuppetState::Alive);
        // A fighter down no longer blocks the other with its capsule.
        if (auto* body = p->getComponent<CharacterCapsule>())
            body->setCollisionEnabled(p->state != PuppetState::Dead);
        // Not modelPose(), which may be the ragdoll's own override: the puppet would then chase
        // itself.
        rag->setTargetPose(p->transform().localToWorld(), animator->animatedModelPose());
    }
    world_->step(dt);
    for (Puppet* p : puppets) {
        physics::Puppet* rag = p->ragdoll();
        auto* animator = p->getComponent<Animator>();
        if (!rag || !animator) continue;
        if (rag->simulated()) {
            std::array<glm::mat4, anim::kBoneCount> model;
            rag->outputModelPose(p->transform().localToWorld(), model);
            // Only Active mode counts as standing, which lets components hold parts of the drawn
            // pose. The override shows from the animator's next tick.
            animator->setModelPoseOverride(model, rag->mode() == physics::PuppetMode::Active);
        } else {
            animator->clearModelPoseOverride();
        }
    }
}

}  // namespace rh
