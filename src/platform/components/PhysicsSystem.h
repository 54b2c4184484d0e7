#pragma once
// The physics world of the running scene, stepped on every physics step:
// the scene's fixed colliders (from its StaticColliderSource), the
// characters' capsules and their ragdoll puppets.
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/SpentTime.h"
#include "platform/physics/PhysicsWorld.h"

namespace rh {

class PhysicsSystem : public EngineSystem {
public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;

    physics::PhysicsWorld& world() { return *world_; }
    // A free fighter slot (0-3), or -1 when all are taken.
    int takeSlot();
    void releaseSlot(int slot);

    void physicsStep(float dt) override;
    void sceneChanged() override;

    static PhysicsSystem* of(Engine& engine) { return engine.service<PhysicsSystem>(); }
    // Time in the physics steps: the world, the capsules and the puppets.
    SpentTime& spent() { return spent_; }

private:
    Engine& engine_;
    std::unique_ptr<physics::PhysicsWorld> world_;
    bool staticsBuilt_ = false;
    unsigned slots_ = 0;
    SpentTime spent_;
};

}  // namespace rh
