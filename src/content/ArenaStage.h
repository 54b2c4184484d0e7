#pragma once
// Marks a scene that takes place in the arena: the renderer draws the ring,
// the stands and the lighting rig, and the physics world gets the ring's
// mat, ropes and posts.
#include "platform/components/StaticColliderSource.h"
#include "platform/core/TypeInfo.h"

namespace rh {

class ArenaStage : public StaticColliderSource {
    RH_COMPONENT(ArenaStage)
public:
    static void describe(TypeBuilder<ArenaStage>& t);
    bool drawStands = true;
    bool ringColliders = true;

    bool addStaticColliders(physics::PhysicsWorld& world) override;
};

}  // namespace rh
