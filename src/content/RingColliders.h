#pragma once
// The ring's static colliders: mat, apron, platform skirt, posts, ropes, the
// fence along the ropes and the arena floor (docs/arena.md).
namespace rh::physics {
class PhysicsWorld;
}

namespace rh {

void buildRingColliders(physics::PhysicsWorld& world);

}  // namespace rh
