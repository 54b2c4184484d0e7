/*
 * Gives an animated skeleton a set of capsule bodies that follow the animation, are driven towards
 * it or fall limp. setTargetPose turns a pose into a target transform and velocity per body;
 * beforeStep drives active bodies at those targets, and afterStep uses contacts and lag to choose
 * the next mode. Mode changes go through switchMode, which keeps bodies, joints and collision
 * masks in line with mode_. outputModelPose turns the bodies back into bones. A dead puppet stays
 * limp until setState changes that, while a living one that lost its balance recovers on a timer.
 */
#include "platform/physics/Puppet.h"

#include <LinearMath/btTransformUtil.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/GlmBullet.h"

namespace rh::physics {

namespace {

// Limits on what a limp body inherits from the animation, so a pose that
// jumped (a teleport, a cut) cannot fling the ragdoll.
constexpr float kMaxInheritedSpeed = 8.0f;
constexpr float kMaxInheritedSpin = 25.0f;
// The drive of an active puppet never asks for more than this.
constexpr float kMaxDriveSpeed = 20.0f;
constexpr float kMaxDriveSpin = 40.0f;
// An activated puppet stays active this long after its last disturbing touch.
constexpr float kActiveHold = 0.5f;
// A puppet that lost its balance lies limp this long before the animation takes over again.
constexpr float kRecoverTime = 2.0f;
// A limp body whose every part stayed within this distance over one window
// is put to sleep: contacts and joints keep a ragdoll quivering well above
// Bullet's own sleeping speeds.
constexpr float kSettleWindow = 0.5f;
constexpr float kSettleDistance = 0.02f;

// Shortens the vector but keeps its direction: length 16 with limit 8 is scaled by 0.5. A zero
// vector passes through without a division.
btVector3 clampLength(const btVector3& v, float limit) {
    const float len = v.length();
    return len > limit ? v * (limit / len) : v;
}

}  // namespace

// One simulated part of the puppet. A bone's transform times offset gives the body's, and the
// body's times offsetInverse gives the bone's back. The shape is declared before the rigid body so
// that it outlives it.
struct Puppet::Body {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> rigid;
    // Mass and inertia are kept here because the rigid body itself is massless while kinematic;
    // makeDynamic restores them.
    float mass = 0.0f;
    btVector3 inertia{0, 0, 0};
    btTransform offset;          // body frame in the bone's frame
    btTransform offsetInverse;   // bone frame in the body's frame
    btTransform target;          // where the animation puts the body this step
    btTransform previousTarget;  // ... and did at an earlier step
    btVector3 targetLinear{0, 0, 0};
    btVector3 targetAngular{0, 0, 0};
    btVector3 settleMark{0, 0, 0};  // position at the start of the settling window
};

Puppet::Puppet(PhysicsWorld& world, const anim::Skeleton& skeleton, int slot)
    : world_(world), slot_(std::clamp(slot, 0, kMaxFighters - 1)), rig_(makePuppetRig(skeleton)) {
    targetModel_ = rig_.bindModel;
    bodies_.resize(rig_.bodies.size());
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        const PuppetBodySpec& spec = rig_.bodies[i];
        Body& b = bodies_[i];
        if (spec.across)
            b.shape = std::make_unique<btCapsuleShapeX>(spec.radius, spec.cylinder);
        else
            b.shape = std::make_unique<btCapsuleShape>(spec.radius, spec.cylinder);
        b.mass = spec.mass;
        b.shape->calculateLocalInertia(b.mass, b.inertia);
        b.offset = toBt(spec.offset);
        b.offsetInverse = b.offset.inverse();
        // Until the first pose arrives the target is the bind pose with the object at the origin.
        // The joint frames below are worked out from it.
        b.target = toBt(rig_.bindModel[anim::boneIndex(spec.bone)]) * b.offset;

        // Starts with zero mass, as the puppet begins kinematic.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, b.shape.get());
        info.m_startWorldTransform = b.target;
        info.m_friction = 0.8f;
        info.m_rollingFriction = 0.05f;
        info.m_spinningFriction = 0.05f;
        info.m_restitution = 0.0f;
        info.m_linearDamping = 0.05f;
        info.m_angularDamping = 0.85f;
        info.m_linearSleepingThreshold = 0.25f;
        info.m_angularSleepingThreshold = 0.4f;
        b.rigid = std::make_unique<btRigidBody>(info);
        // touchedSomething recognises the puppet's own bodies by this pointer, so the puppet must
        // stay at the same address.
        b.rigid->setUserPointer(this);
        b.rigid->setUserIndex(static_cast<int>(i));
        // Thin limbs falling fast must not pass through the ropes' fence or the mat.
        b.rigid->setCcdMotionThreshold(spec.radius);
        // The swept test applies only when a body moves further than its radius in one step. A
        // radius of 0.05 at a step of 0.02 means faster than 2.5 per second.
        b.rigid->setCcdSweptSphereRadius(0.8f * spec.radius);
        b.rigid->setCollisionFlags(b.rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet makes no contacts between two inactive objects. Staying active is what lets a
        // kinematic puppet notice static colliders and other kinematic bodies.
        b.rigid->setActivationState(DISABLE_DEACTIVATION);
        world_.bullet().addRigidBody(b.rigid.get(), group::ragdoll(slot_), mask::ragdoll(slot_, false));
    }

    // Joint frames: the bind-pose model-space frame expressed in each body.
    for (const PuppetJointSpec& j : rig_.joints) {
        Body& parent = bodies_[j.parent];
        Body& child = bodies_[j.child];
        const btTransform parentBind = parent.target;
        const btTransform childBind = child.target;
        // Both frames describe the same point and axes in the bind pose, so the joint starts
        // without strain and its limits are measured from there.
        const btTransform inParent = parentBind.inverse() * btTransform(toBt(j.parentFrame), toBt(j.pivot));
        const btTransform inChild = childBind.inverse() * btTransform(toBt(j.childFrame), toBt(j.pivot));
        std::unique_ptr<btTypedConstraint> c;
        if (j.kind == JointKind::Cone) {
            auto cone =
                std::make_unique<btConeTwistConstraint>(*parent.rigid, *child.rigid, inParent, inChild);
            cone->setLimit(j.swing1, j.swing2, j.twist, 0.9f, 0.3f, 1.0f);
            c = std::move(cone);
        } else {
            auto hinge = std::make_unique<btHingeConstraint>(*parent.rigid, *child.rigid, inParent, inChild);
            hinge->setLimit(j.low, j.high, 0.9f, 0.3f, 1.0f);
            c = std::move(hinge);
        }
        // Joints join the world only while the bodies are simulated.
        joints_.push_back(std::move(c));
    }
    world_.addListener(this);
}

Puppet::~Puppet() {
    world_.removeListener(this);
    // The joints are in the world only while the bodies are simulated. They refer to the bodies,
    // so they go first.
    if (mode_ != PuppetMode::Kinematic)
        for (auto& c : joints_) world_.bullet().removeConstraint(c.get());
    for (Body& b : bodies_) world_.bullet().removeRigidBody(b.rigid.get());
}

void Puppet::setNormalMode(NormalMode mode) {
    settings_.normalMode = mode;
    // A dead or fallen puppet only remembers the setting; it is read again on revival or recovery.
    if (state_ != PuppetState::Alive || lostBalance_) return;
    if (mode == NormalMode::Active && mode_ == PuppetMode::Kinematic) switchMode(PuppetMode::Active);
    // Kinematic again once an active puppet calms down (see afterStep).
}

void Puppet::setBehaviour(const PuppetBehaviourSettings& settings) {
    settings_.activateOnStaticCollisions = settings.activateOnStaticCollisions;
    settings_.knockOutDistance = settings.knockOutDistance;
    // Goes last because it may switch the mode at once, while the other settings are simply read
    // during later steps.
    setNormalMode(settings.normalMode);
}

void Puppet::setState(PuppetState state) {
    if (state == state_) return;
    state_ = state;
    if (state == PuppetState::Dead) {
        // Death cancels a pending recovery. A puppet that is already limp keeps its motion, since
        // switchMode then does nothing.
        lostBalance_ = false;
        switchMode(PuppetMode::Limp);
        return;
    }
    lostBalance_ = false;
    activeTimer_ = 0.0f;
    // Back to the animation: the bodies jump onto the pose whatever the mode.
    if (settings_.normalMode == NormalMode::Kinematic) {
        switchMode(PuppetMode::Kinematic);
    } else {
        switchMode(PuppetMode::Active);
        // Leaving limp for active keeps the bodies where they fell, so they are moved onto the
        // pose here. The kinematic branch gets this from switchMode.
        snapToTargets();
    }
}

// Turns a kinematic body into a simulated one. It leaves the world and returns because Bullet
// sorts bodies by kind, hands out gravity and fixes the collision mask when a body is added. mode_
// must already hold the new mode, since the mask depends on it.
void Puppet::makeDynamic(Body& b, bool inheritVelocity) {
    btRigidBody& r = *b.rigid;
    world_.bullet().removeRigidBody(&r);
    r.setCollisionFlags(r.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    r.setMassProps(b.mass, b.inertia);
    // setMassProps changes only the local inertia; this carries it over to the body's current
    // orientation.
    r.updateInertiaTensor();
    world_.bullet().addRigidBody(&r, group::ragdoll(slot_), mask::ragdoll(slot_, mode_ == PuppetMode::Limp));
    // The body carries on with the animation's speed, up to a limit, instead of dropping from a
    // standstill.
    r.setLinearVelocity(inheritVelocity ? clampLength(b.targetLinear, kMaxInheritedSpeed)
                                        : btVector3(0, 0, 0));
    r.setAngularVelocity(inheritVelocity ? clampLength(b.targetAngular, kMaxInheritedSpin)
                                         : btVector3(0, 0, 0));
    // Forced because a plain setActivationState does not replace DISABLE_DEACTIVATION, and a limp
    // body must be able to sleep.
    r.forceActivationState(ACTIVE_TAG);
    r.setDeactivationTime(0);
}

void Puppet::makeKinematic(Body& b) {
    btRigidBody& r = *b.rigid;
    world_.bullet().removeRigidBody(&r);
    r.setCollisionFlags(r.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Zero mass makes the body immovable for the solver; the real values stay in Body.
    r.setMassProps(0.0f, btVector3(0, 0, 0));
    r.updateInertiaTensor();
    r.setLinearVelocity(btVector3(0, 0, 0));
    r.setAngularVelocity(btVector3(0, 0, 0));
    world_.bullet().addRigidBody(&r, group::ragdoll(slot_), mask::ragdoll(slot_, false));
    // Comes after the body is added, because Bullet marks a massless body as sleeping at that
    // point.
    r.forceActivationState(DISABLE_DEACTIVATION);
}

void Puppet::switchMode(PuppetMode mode) {
    if (mode == mode_) return;
    const bool wasSimulated = mode_ != PuppetMode::Kinematic;
    // Set before the bodies change, since makeDynamic reads it to choose the mask.
    mode_ = mode;
    const bool simulatedNow = mode != PuppetMode::Kinematic;
    // A settling window begun in the previous mode says nothing about the new one.
    settleClock_ = 0.0f;
    settleArmed_ = false;
    if (simulatedNow && !wasSimulated) {
        for (Body& b : bodies_) makeDynamic(b, true);
        // Bodies of a joint never collide with each other.
        for (auto& c : joints_) world_.bullet().addConstraint(c.get(), true);
    } else if (!simulatedNow && wasSimulated) {
        // Joints leave before their bodies turn kinematic, the reverse of the order in which they
        // were added.
        for (auto& c : joints_) world_.bullet().removeConstraint(c.get());
        for (Body& b : bodies_) makeKinematic(b);
        snapToTargets();
    } else {
        // Active and limp differ in what the bodies meet.
        for (Body& b : bodies_) {
            // The mask is fixed when a body is added, so changing it means taking the body out and
            // putting it back. Position, velocity and joints carry over.
            world_.bullet().removeRigidBody(b.rigid.get());
            world_.bullet().addRigidBody(b.rigid.get(), group::ragdoll(slot_),
                                         mask::ragdoll(slot_, mode == PuppetMode::Limp));
        }
    }
}

// Puts the bodies on the pose at rest. The interpolation transform moves too; otherwise Bullet
// would read the jump as kinematic velocity.
void Puppet::snapToTargets() {
    for (Body& b : bodies_) {
        b.rigid->setWorldTransform(b.target);
        b.rigid->setInterpolationWorldTransform(b.target);
        b.rigid->setLinearVelocity(btVector3(0, 0, 0));
        b.rigid->setAngularVelocity(btVector3(0, 0, 0));
        b.rigid->setInterpolationLinearVelocity(btVector3(0, 0, 0));
        b.rigid->setInterpolationAngularVelocity(btVector3(0, 0, 0));
        if (b.rigid->getBroadphaseHandle()) world_.bullet().updateSingleAabb(b.rigid.get());
    }
}

void Puppet::setTargetPose(const glm::mat4& objectWorld, const ModelPose& model) {
    // Velocities span the steps since the pose of an earlier step; a second
    // pose within the same step replaces the first.
    const long long step = world_.stepCount();
    const bool newStep = !hasTarget_ || step != targetStep_;
    if (newStep && hasTarget_) {
        // Poses set at steps 10 and 12 with a step length of 0.02 span 0.04, so a body that moved
        // 0.1 gets a speed of 2.5. For a second pose in the same step the span and previousTarget
        // stay as they are, and the speed is still measured from the earlier step.
        targetSpan_ = world_.stepLength() * static_cast<float>(step - targetStep_);
        for (Body& b : bodies_) b.previousTarget = b.target;
    }
    targetStep_ = step;
    const btTransform object = toBt(objectWorld);
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Body& b = bodies_[i];
        const btTransform next = object * toBt(model[anim::boneIndex(rig_.bodies[i].bone)]) * b.offset;
        if (hasTarget_ && targetSpan_ > 0.0f) {
            btTransformUtil::calculateVelocity(b.previousTarget, next, targetSpan_, b.targetLinear,
                                               b.targetAngular);
        } else {
            b.targetLinear.setZero();
            b.targetAngular.setZero();
        }
        b.target = next;
    }
    objectWorld_ = objectWorld;
    targetModel_ = model;
    const bool first = !hasTarget_;
    hasTarget_ = true;
    // Simulated bodies are not placed here: active ones are driven to the stored target in
    // beforeStep, and limp ones ignore it until they recover.
    if (mode_ != PuppetMode::Kinematic) return;
    // The bodies still stand in the bind pose, and moving them without a snap would give them a
    // false speed.
    if (first) {
        snapToTargets();
        return;
    }
    // Only the world transform: Bullet turns the move since the last step
    // into the kinematic velocity that other bodies feel on contact.
    for (Body& b : bodies_) {
        b.rigid->setWorldTransform(b.target);
        world_.bullet().updateSingleAabb(b.rigid.get());
    }
}

// Gives each body the velocity that would bring it onto its target in exactly one step. It
// replaces the old velocity every time, so a body falls behind only when contacts, joints or the
// speed limit hold it back; largestLag measures that.
void Puppet::driveTowardsTargets(float dt) {
    const btVector3 gravityStep = world_.bullet().getGravity() * dt;
    for (Body& b : bodies_) {
        btVector3 linear, angular;
        btTransformUtil::calculateVelocity(b.rigid->getWorldTransform(), b.target, dt, linear, angular);
        // Gravity is added during the step; ask for that much more upward.
        b.rigid->setLinearVelocity(clampLength(linear - gravityStep, kMaxDriveSpeed));
        b.rigid->setAngularVelocity(clampLength(angular, kMaxDriveSpin));
        // A puppet that comes back from limp may be asleep, and sleeping bodies would not move.
        b.rigid->activate(true);
    }
}

void Puppet::beforeStep(float dt) {
    if (mode_ == PuppetMode::Active) driveTowardsTargets(dt);
    // Ragdoll chains at 50 steps a second need twenty passes to hold
    // together when they fall and land.
    if (mode_ == PuppetMode::Limp && !resting())
        world_.requestSolverIterations(PhysicsWorld::kRagdollSolverIterations);
}

// The greatest distance between a body and its target; rotation does not count.
float Puppet::largestLag() const {
    float lag = 0.0f;
    for (const Body& b : bodies_)
        lag = std::max(lag, (b.rigid->getWorldTransform().getOrigin() - b.target.getOrigin()).length());
    return lag;
}

// Looks through the contacts of the whole world for one between this puppet and something else.
// The result describes the step just simulated, so it is meant to be asked after a step.
bool Puppet::touchedSomething() const {
    const btDispatcher* dispatcher = world_.bullet().getDispatcher();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold* m = const_cast<btDispatcher*>(dispatcher)->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        const bool oursA = a->getUserPointer() == this;
        const bool oursB = b->getUserPointer() == this;
        // Both ours means the puppet touches itself, neither means the pair concerns others;
        // neither case disturbs it.
        if (oursA == oursB) continue;
        const btCollisionObject* other = oursA ? b : a;
        const btBroadphaseProxy* proxy = other->getBroadphaseHandle();
        const int otherGroup = proxy ? proxy->m_collisionFilterGroup : 0;
        // Standing on the mat would otherwise count as a disturbance at every step.
        if ((otherGroup & group::Static) && !settings_.activateOnStaticCollisions) continue;
        // Bullet also keeps contact points that are close but apart; only a negative distance is
        // real overlap.
        for (int p = 0; p < m->getNumContacts(); ++p)
            if (m->getContactPoint(p).getDistance() < 0.0f) return true;
    }
    return false;
}

// Compares positions at window ends, so quivering in place passes as still while slow drift beyond
// the limit does not. The first window after a mode change only records marks, which makes two
// windows, about one second, the shortest way to sleep.
void Puppet::settle(float dt) {
    settleClock_ += dt;
    if (settleClock_ < kSettleWindow) return;
    settleClock_ = 0.0f;
    bool still = settleArmed_;
    for (Body& b : bodies_) {
        const btVector3 at = b.rigid->getWorldTransform().getOrigin();
        // One moving part keeps the whole puppet awake, as the parts are joined.
        if ((at - b.settleMark).length() > kSettleDistance) still = false;
        // Marks move on at every window, so each comparison covers one window and not the whole
        // fall.
        b.settleMark = at;
    }
    settleArmed_ = true;
    if (!still || resting()) return;
    for (Body& b : bodies_) {
        b.rigid->setLinearVelocity(btVector3(0, 0, 0));
        b.rigid->setAngularVelocity(btVector3(0, 0, 0));
        // All parts sleep together, with their velocities cleared first so that no leftover motion
        // resumes on waking.
        b.rigid->forceActivationState(ISLAND_SLEEPING);
    }
}

void Puppet::afterStep(float dt) {
    if (mode_ == PuppetMode::Limp) settle(dt);
    // Settling still runs for a dead puppet, but it never recovers or changes mode by itself.
    if (state_ == PuppetState::Dead) return;
    switch (mode_) {
        case PuppetMode::Kinematic:
            if (touchedSomething()) {
                // The hold starts with the touch. At a step of 0.02 the puppet stays active for
                // about 25 steps after the last one.
                activeTimer_ = kActiveHold;
                switchMode(PuppetMode::Active);
            }
            break;
        case PuppetMode::Active:
            // Checked before the timer, so a puppet dragged too far from its pose falls even if it
            // would have calmed down in this step.
            if (largestLag() > settings_.knockOutDistance) {
                lostBalance_ = true;
                recoverTimer_ = kRecoverTime;
                switchMode(PuppetMode::Limp);
                break;
            }
            if (touchedSomething()) activeTimer_ = kActiveHold;
            activeTimer_ -= dt;
            // In the Active normal mode the timer may run out without effect. If the setting later
            // changes to Kinematic, the puppet returns at the next step without a disturbing
            // touch.
            if (activeTimer_ <= 0.0f && settings_.normalMode == NormalMode::Kinematic)
                switchMode(PuppetMode::Kinematic);
            break;
        // Only a living puppet that lost its balance gets here, because dead ones returned above.
        case PuppetMode::Limp:
            recoverTimer_ -= dt;
            if (recoverTimer_ <= 0.0f) {
                lostBalance_ = false;
                activeTimer_ = 0.0f;
                switchMode(settings_.normalMode == NormalMode::Kinematic ? PuppetMode::Kinematic
                                                                         : PuppetMode::Active);
                // Needed for the active mode, where switchMode leaves the bodies lying where they
                // fell.
                snapToTargets();
            }
            break;
    }
}

bool Puppet::resting() const {
    // A kinematic puppet follows the animation and never counts as resting, even when the pose
    // holds still.
    if (mode_ == PuppetMode::Kinematic) return false;
    return std::all_of(bodies_.begin(), bodies_.end(),
                       [](const Body& b) { return b.rigid->getActivationState() == ISLAND_SLEEPING; });
}

glm::vec3 Puppet::pelvisPosition() const { return glm::vec3(boneWorld(anim::Bone::Hips)[3]); }

// Undoes the body's offset to recover the bone. A bone without a body gives the identity, so
// callers get the world origin and not an error.
glm::mat4 Puppet::boneWorld(anim::Bone bone) const {
    const int i = rig_.bodyOfBone[anim::boneIndex(bone)];
    if (i < 0) return glm::mat4(1.0f);
    const Body& b = bodies_[i];
    return toGlm(b.rigid->getWorldTransform() * b.offsetInverse);
}

// The animation's speed at the body's origin, without the limit used for inheriting it. It is zero
// for a bone without a body and after the first pose.
glm::vec3 Puppet::targetVelocity(anim::Bone bone) const {
    const int i = rig_.bodyOfBone[anim::boneIndex(bone)];
    return i < 0 ? glm::vec3(0.0f) : toGlm(bodies_[i].targetLinear);
}

void Puppet::addImpulse(anim::Bone bone, glm::vec3 impulse) {
    const int i = rig_.bodyOfBone[anim::boneIndex(bone)];
    // A kinematic body has no mass for an impulse to act on.
    if (i < 0 || mode_ == PuppetMode::Kinematic) return;
    // Woken first, because an impulse alone does not rouse a sleeping body.
    bodies_[i].rigid->activate(true);
    bodies_[i].rigid->applyCentralImpulse(toBt(impulse));
}

void Puppet::outputModelPose(const glm::mat4& objectWorld, ModelPose& model) const {
    // The animation passes through untouched while nothing is simulated, including bones without a
    // body.
    if (mode_ == PuppetMode::Kinematic) {
        model = targetModel_;
        return;
    }
    const glm::mat4 toObject = glm::inverse(objectWorld);
    // Bones are filled in index order, and a bone without a body reads its parent's new result, so
    // parents must come before children in kBoneParents.
    for (int i = 0; i < anim::kBoneCount; ++i) {
        const int body = rig_.bodyOfBone[i];
        const int parent = anim::kBoneParents[i];
        if (body >= 0) {
            const Body& b = bodies_[body];
            model[i] = toObject * toGlm(b.rigid->getWorldTransform() * b.offsetInverse);
        } else if (parent >= 0) {
            // Keep the animated offset from the parent, rigidly.
            model[i] = model[parent] * (glm::inverse(targetModel_[parent]) * targetModel_[i]);
        } else {
            // A root without a body has nothing to follow and keeps its animated place.
            model[i] = targetModel_[i];
        }
    }
}

}  // namespace rh::physics
