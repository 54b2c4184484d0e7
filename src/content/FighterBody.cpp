/*
 * Ties a fighter's transform to a capsule in the physics world, so that a move is limited first by
 * the distance to `clearOf` and then by what the capsule hits. The transform leads:
 * followTeleports brings the capsule to it before a move, and applyRootMotion writes the reached x
 * and z back. Without a physics system or a free slot there is no capsule, and moves go straight
 * to the transform.
 */
#include "content/FighterBody.h"

#include <algorithm>

#include "content/HumanBody.h"
#include "platform/components/PhysicsSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/CharacterBody.h"

namespace rh {

RH_DEFINE_COMPONENT(FighterBody)

void FighterBody::describe(TypeBuilder<FighterBody>& t) { t.field("radius", &FighterBody::radius); }

// Defined here because the header only forward-declares CharacterBody, and unique_ptr needs the
// complete type to delete it.
FighterBody::~FighterBody() = default;

void FighterBody::awake() {
    PhysicsSystem* ps = PhysicsSystem::of(engine());
    if (!ps) return;  // a bare engine (some tests): the fighter moves freely
    slot_ = ps->takeSlot();
    if (slot_ < 0) {
        logWarning("no free fighter slot for '" + gameObject().path() + "'; it moves without a body");
        return;
    }
    auto* shape = getComponent<HumanBody>();
    body_ =
        std::make_unique<physics::CharacterBody>(ps->world(), slot_, shape ? shape->height : 1.8f, radius);
    body_->setPosition(transform().position());
}

void FighterBody::onEnable() {
    if (body_) {
        body_->setPosition(transform().position());
        body_->setCollisionEnabled(collision_);
    }
}

void FighterBody::onDisable() {
    if (body_) body_->setCollisionEnabled(false);
}

// The capsule goes before its slot is released, so the slot cannot be taken again while the old
// capsule still uses it.
void FighterBody::onDestroy() {
    body_.reset();
    if (auto* ps = PhysicsSystem::of(engine()); ps && slot_ >= 0) ps->releaseSlot(slot_);
    slot_ = -1;
}

// The wish is remembered even while the component is disabled; onEnable applies it later.
void FighterBody::setCollisionEnabled(bool on) {
    collision_ = on;
    if (body_ && isActiveAndEnabled()) body_->setCollisionEnabled(on);
}

glm::vec3 FighterBody::velocity() const { return body_ ? body_->velocity() : glm::vec3(0); }

void FighterBody::followTeleports() {
    // Game code places fighters directly (start markers, a replicated
    // position); the capsule jumps with them.
    glm::vec3 p = transform().position();
    glm::vec3 b = body_->position();
    if (std::abs(p.x - b.x) > 1e-4f || std::abs(p.z - b.z) > 1e-4f) body_->setPosition(p);
}

void FighterBody::fixedUpdate() {
    if (body_) followTeleports();
}

// Works on the ground plane; y passes through. With keepClear 1.0 and the other fighter 1.2 away,
// a step of 0.5 straight in would end at 0.7, so it is cut to 0.2. A slanting step is pushed out
// to the circle and slides round it.
glm::vec3 FighterBody::keptClear(const glm::vec3& worldDelta) const {
    const GameObject* clear = clearOf.get();
    if (!clear || keepClear <= 0.0f) return worldDelta;
    const glm::vec3 from = transform().position(), other = clear->transform().position();
    glm::vec3 now = from - other, next = now + worldDelta;
    now.y = next.y = 0.0f;
    const float was = glm::length(now), will = glm::length(next);
    // Already nearer (placed there): it may not come nearer still.
    const float limit = std::min(keepClear, was);
    if (will >= limit) return worldDelta;
    // Straight at the other fighter: stop where it is.
    if (will < 1e-4f) return {0.0f, worldDelta.y, 0.0f};
    const glm::vec3 onCircle = other + next * (limit / will);
    return {onCircle.x - from.x, worldDelta.y, onCircle.z - from.z};
}

void FighterBody::applyRootMotion(const glm::vec3& rawDelta) {
    const glm::vec3 worldDelta = keptClear(rawDelta);
    if (!body_) {
        transform().translate(worldDelta);
        return;
    }
    followTeleports();
    glm::vec3 reached = body_->moveAndSlide(worldDelta);
    glm::vec3 p = transform().position();
    // Height stays the transform's own, so with a capsule the vertical part of the motion is not
    // applied here.
    transform().setPosition({reached.x, p.y, reached.z});
}

}  // namespace rh
