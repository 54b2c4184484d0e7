#pragma once
// A scene's fixed colliders (the game's ring, say): the physics system asks
// the first active source to fill every fresh world, once per scene.
#include "platform/core/Component.h"

namespace rh {

namespace physics {
class PhysicsWorld;
}

class StaticColliderSource : public Component {
public:
    // Adds the colliders; false when this source adds none (then the next
    // physics step asks again).
    virtual bool addStaticColliders(physics::PhysicsWorld& world) = 0;
};

}  // namespace rh
