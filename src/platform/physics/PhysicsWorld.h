#pragma once
#include <algorithm>
// The physics world: a Bullet dynamics world stepped by the engine once per
// fixed physics step, its static colliders, and the registry through
// which fighter bodies and puppets hear about each step.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/CollisionGroups.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btCollisionShape;

namespace rh::physics {

inline constexpr float kGravity = -9.81f;
inline constexpr float kDefaultStep = 0.02f;

// Something that works around each step (character bodies, puppets).
class StepListener {
public:
    virtual ~StepListener() = default;
    virtual void beforeStep(float /*dt*/) {}
    virtual void afterStep(float /*dt*/) {}
};

struct RayHit {
    glm::vec3 point;
    glm::vec3 normal;
    float fraction;  // 0 at the ray's start, 1 at its end
    int group;       // collision group bits of the object hit
};

// Surface of a static collider.
struct StaticMaterial {
    float friction = 0.8f;
    float restitution = 0.0f;
};

// Character bodies and puppets register with the world they are built in
// and must be destroyed before it.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Advances the simulation by exactly dt in one substep. Listeners hear
    // beforeStep, then the world moves, then afterStep.
    void step(float dt);
    // Length of the last step (kDefaultStep before the first); puppets use it
    // to turn successive target poses into velocities.
    float stepLength() const { return stepLength_; }
    // Solver passes of a step: kBaseSolverIterations unless a listener asks
    // for more in its beforeStep (a limp ragdoll), for that step only.
    static constexpr int kBaseSolverIterations = 10;
    static constexpr int kRagdollSolverIterations = 20;
    void requestSolverIterations(int n) { requestedIterations_ = std::max(requestedIterations_, n); }
    int solverIterations() const;
    long long stepCount() const { return stepCount_; }

    // Static colliders; `group` is one of group::Ground, Barrier or Fence.
    void addStaticBox(glm::vec3 centre, glm::vec3 halfExtents, int group = group::Ground,
                      glm::quat rotation = glm::quat(1, 0, 0, 0), StaticMaterial m = {});
    // Capsule and cylinder run from a to b (for the capsule: the centres of its caps).
    void addStaticCapsule(glm::vec3 a, glm::vec3 b, float radius, int group = group::Barrier,
                          StaticMaterial m = {});
    void addStaticCylinder(glm::vec3 a, glm::vec3 b, float radius, int group = group::Barrier,
                           StaticMaterial m = {});
    // The plane dot(normal, p) = offset, solid on the side opposite the normal.
    void addStaticPlane(glm::vec3 normal, float offset, int group = group::Ground, StaticMaterial m = {});
    int staticColliderCount() const { return static_cast<int>(statics_.size()); }

    // Closest hit along the segment among objects whose group is in `mask`.
    std::optional<RayHit> rayCast(glm::vec3 from, glm::vec3 to, int mask = group::Static) const;

    void addListener(StepListener* listener);
    void removeListener(StepListener* listener);

    btDiscreteDynamicsWorld& bullet() { return *world_; }
    const btDiscreteDynamicsWorld& bullet() const { return *world_; }

private:
    struct Parts;
    int requestedIterations_ = kBaseSolverIterations;
    void addStatic(std::unique_ptr<btCollisionShape> shape, const glm::vec3& origin,
                   const glm::quat& rotation, int group, StaticMaterial m);

    std::unique_ptr<Parts> parts_;
    btDiscreteDynamicsWorld* world_ = nullptr;  // owned by parts_
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<std::unique_ptr<btCollisionShape>> staticShapes_;
    std::vector<StepListener*> listeners_;
    float stepLength_ = kDefaultStep;
    long long stepCount_ = 0;
};

// Rotation that turns +Y onto the given direction (any length > 0).
glm::quat rotationFromY(glm::vec3 direction);

}  // namespace rh::physics
