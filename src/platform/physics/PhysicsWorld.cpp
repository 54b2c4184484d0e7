/*
 * Runs a Bullet dynamics world in steps of the caller's length and fills it with immovable
 * colliders. Each step first lets the registered listeners prepare, then simulates, then lets them
 * read the result, both times in registration order. The box, capsule, cylinder and plane builders
 * all end in one helper, which files the object with Bullet and keeps it and its shape alive here,
 * since Bullet holds only raw pointers. Ray queries run against the same world and are filtered by
 * the same group bits.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <glm/gtc/constants.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/Log.h"
#include "platform/physics/GlmBullet.h"

namespace rh::physics {

namespace {

// Bullet's default pools hold 4,096 contact manifolds and collision
// algorithms, megabytes written through when every scene loads; two fighters
// in a ring touch a few dozen pairs. Past the pools Bullet takes memory from
// the heap, so nothing is ever refused.
btDefaultCollisionConstructionInfo smallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

// Member order matters: the world takes pointers to the four members above it, so they must be
// built before it and destroyed after it.
struct PhysicsWorld::Parts {
    btDefaultCollisionConfiguration config{smallPools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

glm::quat rotationFromY(glm::vec3 direction) {
    const glm::vec3 d = glm::normalize(direction);
    const glm::vec3 y(0, 1, 0);
    const float c = glm::dot(y, d);
    // Opposite vectors have no single shortest rotation, so anything within about 0.8 degrees of
    // straight down becomes a half turn about X. A zero direction cannot be normalised, so callers
    // must rule it out.
    if (c < -0.9999f) return glm::angleAxis(glm::pi<float>(), glm::vec3(1, 0, 0));
    return glm::rotation(y, d);
}

PhysicsWorld::PhysicsWorld() : parts_(std::make_unique<Parts>()), world_(&parts_->world) {
    world_->setGravity(btVector3(0, kGravity, 0));
    // Kinematic puppets and capsules need few solver passes; a limp ragdoll
    // asks for more each step (see requestSolverIterations).
    world_->getSolverInfo().m_numIterations = kBaseSolverIterations;
}

PhysicsWorld::~PhysicsWorld() {
    if (!listeners_.empty()) logWarning("physics world destroyed while bodies or puppets still use it");
    // The colliders are destroyed before parts_, as members die in reverse order, so the world
    // must let go of them first or its own destructor would reach freed objects.
    for (auto& o : statics_) world_->removeCollisionObject(o.get());
}

void PhysicsWorld::step(float dt) {
    if (dt <= 0.0f) return;
    // Set before the listeners run, so stepLength() already gives the current step inside
    // beforeStep.
    stepLength_ = dt;
    // Copy: a listener may unregister another while it runs.
    const std::vector<StepListener*> listeners = listeners_;
    // Requests keep the largest value, so without this reset one limp ragdoll asking for 20 passes
    // would hold every later step at 20 instead of 10.
    requestedIterations_ = kBaseSolverIterations;
    for (StepListener* l : listeners) l->beforeStep(dt);
    world_->getSolverInfo().m_numIterations = requestedIterations_;
    // Zero substeps makes Bullet advance by exactly dt, with no leftover time carried over or
    // interpolated.
    world_->stepSimulation(dt, 0, dt);
    ++stepCount_;
    for (StepListener* l : listeners) l->afterStep(dt);
}

int PhysicsWorld::solverIterations() const { return world_->getSolverInfo().m_numIterations; }

void PhysicsWorld::addStatic(std::unique_ptr<btCollisionShape> shape, const glm::vec3& origin,
                             const glm::quat& rotation, int group, StaticMaterial m) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    object->setWorldTransform(btTransform(toBt(rotation), toBt(origin)));
    object->setFriction(m.friction);
    object->setRestitution(m.restitution);
    object->setUserIndex(-1);
    // Static like a massless rigid body: pairs with resting bodies go idle.
    object->setActivationState(ISLAND_SLEEPING);
    world_->addCollisionObject(object.get(), group, mask::forStatic(group));
    // Moving the pointers leaves the object and shape where they are, so Bullet's raw pointers
    // stay valid as the vectors grow.
    statics_.push_back(std::move(object));
    staticShapes_.push_back(std::move(shape));
}

void PhysicsWorld::addStaticBox(glm::vec3 centre, glm::vec3 halfExtents, int group, glm::quat rotation,
                                StaticMaterial m) {
    addStatic(std::make_unique<btBoxShape>(toBt(halfExtents)), centre, rotation, group, m);
}

void PhysicsWorld::addStaticCapsule(glm::vec3 a, glm::vec3 b, float radius, int group, StaticMaterial m) {
    const float length = glm::length(b - a);
    // Bullet's capsule height leaves out the caps: from (0,0,0) to (0,2,0) with radius 0.1 the
    // height is 2, the centre (0,1,0) and the full length 2.2.
    addStatic(std::make_unique<btCapsuleShape>(radius, length), 0.5f * (a + b),
              rotationFromY(length > 0 ? b - a : glm::vec3(0, 1, 0)), group, m);
}

void PhysicsWorld::addStaticCylinder(glm::vec3 a, glm::vec3 b, float radius, int group, StaticMaterial m) {
    const float length = glm::length(b - a);
    // Bullet takes half extents here, so the flat ends lie exactly at a and b.
    addStatic(std::make_unique<btCylinderShape>(btVector3(radius, 0.5f * length, radius)), 0.5f * (a + b),
              rotationFromY(length > 0 ? b - a : glm::vec3(0, 1, 0)), group, m);
}

void PhysicsWorld::addStaticPlane(glm::vec3 normal, float offset, int group, StaticMaterial m) {
    const glm::vec3 n = glm::normalize(normal);
    addStatic(std::make_unique<btStaticPlaneShape>(toBt(n), offset), glm::vec3(0), glm::quat(1, 0, 0, 0),
              group, m);
}

std::optional<RayHit> PhysicsWorld::rayCast(glm::vec3 from, glm::vec3 to, int mask) const {
    btCollisionWorld::ClosestRayResultCallback cb(toBt(from), toBt(to));
    // Bullet also tests the ray's group against each object's own mask; with all bits set, the
    // caller's mask alone decides what can be hit.
    cb.m_collisionFilterGroup = ~0;
    cb.m_collisionFilterMask = mask;
    world_->rayTest(toBt(from), toBt(to), cb);
    if (!cb.hasHit()) return std::nullopt;
    const btBroadphaseProxy* proxy = cb.m_collisionObject->getBroadphaseHandle();
    return RayHit{toGlm(cb.m_hitPointWorld), toGlm(cb.m_hitNormalWorld.normalized()), cb.m_closestHitFraction,
                  proxy ? proxy->m_collisionFilterGroup : 0};
}

void PhysicsWorld::addListener(StepListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void PhysicsWorld::removeListener(StepListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

}  // namespace rh::physics
