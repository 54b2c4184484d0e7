/*
 * Moves a fighter's kinematic capsule by hand: Bullet answers the overlap and sweep queries, and
 * this code decides where the capsule goes. moveAndSlide clears overlaps, repeats sweeps that
 * shorten and redirect the motion, clears overlaps again and hands the result to placeCapsule,
 * which keeps position_ and the Bullet body in agreement. afterStep samples position_ once per
 * physics step, so velocity_ reflects the moves made between steps. collisionEnabled_ decides both
 * whether the body is in the world and what the queries can hit.
 */
#include "platform/physics/CharacterBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/GlmBullet.h"

namespace rh::physics {

namespace {

constexpr int kMaxSlides = 4;
constexpr int kMaxPushes = 4;
constexpr float kSkin = 0.004f;  // gap kept to whatever stops the capsule
// Overlaps this shallow are treated as none, which lets the push loop stop on a capsule that
// merely touches something.
constexpr float kPenetrationSlop = 1e-4f;

glm::vec3 horizontal(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

// Closest hit of the swept capsule that opposes the motion; grazing contacts
// and things the capsule moves away from do not stop it.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestConvexResultCallback(from, to), self_(self), dir_((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (proxy->m_clientObject == self_) return false;
        return ClosestConvexResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        // The normal may arrive in the hit object's own frame and has to be in world space before
        // it is compared with the motion.
        const btVector3 n = normalInWorld
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Returning the closest fraction so far leaves the search as it was. For motion along +X,
        // a wall facing (-1, 0, 0) gives -1 and blocks, while a floor facing (0, 1, 0) gives 0 and
        // is passed over.
        if (n.dot(dir_) > -1e-3f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }

    const btCollisionObject* self_;
    btVector3 dir_;
};

// The deepest overlap of the capsule with anything it must not overlap, as
// the horizontal push that resolves it.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    explicit OverlapCallback(const btCollisionObject* self) : self_(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (proxy->m_clientObject == self_) return false;
        return ContactResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float depth = -cp.getDistance();
        // Contacts arrive one at a time; only a deeper one replaces the stored push.
        if (depth <= kPenetrationSlop || depth <= deepest) return 0;
        // The normal points from B towards A; push the capsule out of the other object.
        glm::vec3 n = toGlm(cp.m_normalWorldOnB);
        if (a->getCollisionObject() != self_) n = -n;
        n = horizontal(n);
        const float len = glm::length(n);
        // A purely vertical contact offers no horizontal way out. It is dropped before deepest is
        // raised, so it cannot hide a shallower contact that does.
        if (len < 1e-4f) return 0;
        deepest = depth;
        // Half a skin is added so the capsule ends clear of the surface: a depth of 0.01 gives a
        // push of 0.012.
        push = n / len * (depth + 0.5f * kSkin);
        return 0;
    }

    const btCollisionObject* self_;
    float deepest = 0.0f;
    glm::vec3 push{0.0f};
};

}  // namespace

CharacterBody::CharacterBody(PhysicsWorld& world, int slot, float height, float radius)
    : world_(world), slot_(std::clamp(slot, 0, kMaxFighters - 1)), height_(height), radius_(radius) {
    // Bullet's capsule height leaves out the caps, so height 1.8 and radius 0.28 give a cylinder
    // of 1.24. The lower limit keeps it positive when the height does not exceed the diameter.
    const float cylinder = std::max(0.01f, height - 2.0f * radius);
    shape_ = std::make_unique<btCapsuleShape>(radius, cylinder);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape_.get());
    body_ = std::make_unique<btRigidBody>(info);
    body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body_->setActivationState(DISABLE_DEACTIVATION);
    body_->setUserIndex(-1);
    body_->setFriction(0.5f);
    placeCapsule(position_, true);
    world_.bullet().addRigidBody(body_.get(), group::character(slot_), mask::character(slot_));
    world_.addListener(this);
}

CharacterBody::~CharacterBody() {
    world_.removeListener(this);
    // While collision is off the body has already left the world.
    if (collisionEnabled_) world_.bullet().removeRigidBody(body_.get());
}

void CharacterBody::placeCapsule(const glm::vec3& position, bool teleport) {
    position_ = position;
    // The position is on the floor but the capsule's origin is its middle, hence the lift by half
    // the height.
    const btTransform t(btQuaternion::getIdentity(), toBt(position + glm::vec3(0, 0.5f * height_, 0)));
    body_->setWorldTransform(t);
    // Bullet derives a kinematic body's velocity from the previous transform;
    // a teleport must not read as a huge speed.
    if (teleport) {
        body_->setInterpolationWorldTransform(t);
        body_->setLinearVelocity(btVector3(0, 0, 0));
    }
    // There is no broadphase handle before the body is first added or while collision is off.
    // Setting the transform is enough then, because adding the body computes its bounds.
    if (body_->getBroadphaseHandle()) world_.bullet().updateSingleAabb(body_.get());
}

void CharacterBody::setPosition(glm::vec3 position) {
    placeCapsule(position, true);
    // Dropping the samples keeps the jump from being averaged into the next velocity.
    historyCount_ = 0;
    velocity_ = glm::vec3(0.0f);
}

void CharacterBody::setCollisionEnabled(bool enabled) {
    // Guards against adding or removing the body twice in a row.
    if (enabled == collisionEnabled_) return;
    collisionEnabled_ = enabled;
    if (enabled) {
        world_.bullet().addRigidBody(body_.get(), group::character(slot_), mask::character(slot_));
        world_.bullet().updateSingleAabb(body_.get());
    } else {
        world_.bullet().removeRigidBody(body_.get());
    }
}

// delta must not be zero, because the callback normalises it; moveAndSlide stops before that
// happens.
float CharacterBody::sweep(const glm::vec3& from, const glm::vec3& delta, glm::vec3& normal) const {
    const glm::vec3 lift(0, 0.5f * height_, 0);
    const btTransform a(btQuaternion::getIdentity(), toBt(from + lift));
    const btTransform b(btQuaternion::getIdentity(), toBt(from + delta + lift));
    SweepCallback cb(a.getOrigin(), b.getOrigin(), body_.get());
    cb.m_collisionFilterGroup = group::character(slot_);
    // Walls still stop a fighter whose collision is off; only the other capsules drop out.
    cb.m_collisionFilterMask =
        collisionEnabled_ ? mask::characterSweep(slot_) : (group::Barrier | group::Fence);
    world_.bullet().convexSweepTest(shape_.get(), a, b, cb);
    normal = cb.hasHit() ? toGlm(cb.m_hitNormalWorld) : glm::vec3(0.0f);
    return cb.hasHit() ? cb.m_closestHitFraction : 1.0f;
}

// Each pass puts the body at the trial position, resolves the deepest overlap and tests again,
// since one push can cure or cause another. The body is left at a trial position, so the caller
// must finish with placeCapsule.
glm::vec3 CharacterBody::pushOutOfOverlaps(glm::vec3 position) {
    for (int i = 0; i < kMaxPushes; ++i) {
        body_->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), toBt(position + glm::vec3(0, 0.5f * height_, 0))));
        OverlapCallback cb(body_.get());
        cb.m_collisionFilterGroup = group::character(slot_);
        cb.m_collisionFilterMask =
            collisionEnabled_ ? mask::characterSweep(slot_) : (group::Barrier | group::Fence);
        world_.bullet().contactTest(body_.get(), cb);
        if (cb.deepest <= 0.0f) break;
        position += cb.push;
    }
    return position;
}

glm::vec3 CharacterBody::moveAndSlide(glm::vec3 desiredDelta) {
    glm::vec3 pos = pushOutOfOverlaps(position_);
    const glm::vec3 wanted = horizontal(desiredDelta);
    glm::vec3 delta = wanted;
    for (int i = 0; i < kMaxSlides; ++i) {
        const float len = glm::length(delta);
        if (len < 1e-6f) break;
        glm::vec3 normal(0.0f);
        const float fraction = sweep(pos, delta, normal);
        if (fraction >= 1.0f) {
            pos += delta;
            break;
        }
        const glm::vec3 dir = delta / len;
        // Stops one skin short of the hit: a length of 0.1 and a fraction of 0.5 give a travel of
        // 0.046 and leave 0.054 to slide. A hit closer than the skin gives zero, never a step
        // back.
        const float travel = std::max(0.0f, fraction * len - kSkin);
        pos += dir * travel;
        glm::vec3 rest = dir * (len - travel);
        glm::vec3 n = horizontal(normal);
        // Without a usable horizontal normal the obstacle counts as facing the motion head-on,
        // which cancels the whole rest.
        n = glm::length(n) > 1e-4f ? glm::normalize(n) : -dir;
        const float into = glm::dot(rest, n);
        // Removes only the part that runs into the obstacle. With n = (-1, 0, 0) and rest = (0.03,
        // 0, 0.04), into is -0.03 and (0, 0, 0.04) remains.
        if (into < 0.0f) rest -= n * into;
        // Sliding back against the wanted motion would jitter in corners.
        if (glm::dot(rest, wanted) <= 1e-7f) break;
        delta = rest;
    }
    pos = pushOutOfOverlaps(pos);
    placeCapsule(pos, false);
    return pos;
}

void CharacterBody::afterStep(float dt) {
    // When full, the oldest sample rotates to the end, where the new one overwrites it.
    if (historyCount_ == kHistory) {
        std::rotate(history_.begin(), history_.begin() + 1, history_.end());
        std::rotate(historyDt_.begin(), historyDt_.begin() + 1, historyDt_.end());
        --historyCount_;
    }
    history_[historyCount_] = position_;
    historyDt_[historyCount_] = dt;
    ++historyCount_;
    if (historyCount_ < 2) {
        velocity_ = glm::vec3(0.0f);
        return;
    }
    float span = 0.0f;
    // Starts at 1 because historyDt_[0] is the time that led up to the first sample. Four samples
    // at 0.02 span 0.06, so a move of 0.03 between first and last gives 0.5 per second.
    for (int i = 1; i < historyCount_; ++i) span += historyDt_[i];
    velocity_ = (history_[historyCount_ - 1] - history_[0]) / span;
}

}  // namespace rh::physics
