#include "content/RingColliders.h"

#include "content/ArenaLayout.h"
#include "platform/physics/PhysicsWorld.h"

namespace rh {

void buildRingColliders(physics::PhysicsWorld& world) {
    using namespace arena;
    using namespace physics;
    const StaticMaterial canvas{0.9f, 0.0f};
    const StaticMaterial rope{0.6f, 0.0f};
    const StaticMaterial padding{0.7f, 0.0f};
    const StaticMaterial invisible{0.7f, 0.0f};

    // Platform from the arena floor up to the mat surface at y = 0: one box
    // for the mat inside the ropes and four strips of apron around it. The
    // full metre of thickness keeps fast bodies from tunnelling through.
    const float depth = -kFloorY;
    world.addStaticBox({0, -0.5f * depth, 0}, {kRingHalf, 0.5f * depth, kRingHalf}, group::Ground,
                       glm::quat(1, 0, 0, 0), canvas);
    const float stripHalf = 0.5f * (kApronHalf - kRingHalf);
    const float stripMid = kRingHalf + stripHalf;
    for (float s : {-1.0f, 1.0f}) {
        world.addStaticBox({s * stripMid, -0.5f * depth, 0}, {stripHalf, 0.5f * depth, kApronHalf},
                           group::Ground, glm::quat(1, 0, 0, 0), canvas);
        world.addStaticBox({0, -0.5f * depth, s * stripMid}, {kRingHalf, 0.5f * depth, stripHalf},
                           group::Ground, glm::quat(1, 0, 0, 0), canvas);
    }
    // The arena floor as a slab rather than a plane: an endless plane would
    // pair with every body in the world.
    world.addStaticBox({0, kFloorY - 0.5f, 0}, {kFloorHalf, 0.5f, kFloorHalf}, group::Ground,
                       glm::quat(1, 0, 0, 0), canvas);

    // Corner posts.
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            world.addStaticCylinder({sx * kPostOffset, kPostBottom, sz * kPostOffset},
                                    {sx * kPostOffset, kPostTop, sz * kPostOffset}, kPostRadius,
                                    group::Barrier, padding);

    // Three ropes per side, post to post.
    for (float h : kRopeHeights)
        for (float s : {-1.0f, 1.0f}) {
            world.addStaticCylinder({s * kRopeOffset, h, -kPostOffset}, {s * kRopeOffset, h, kPostOffset},
                                    kRopeRadius, group::Barrier, rope);
            world.addStaticCylinder({-kPostOffset, h, s * kRopeOffset}, {kPostOffset, h, s * kRopeOffset},
                                    kRopeRadius, group::Barrier, rope);
        }

    // The fence: thick walls whose inner faces lie along the ropes' inner
    // surface, from below the mat to high above it, overlapping at the corners.
    const float fenceFace = kRopeOffset - kRopeRadius;
    const float fenceHalfY = 0.5f * (kFenceTop - kPostBottom);
    const float fenceMidY = kPostBottom + fenceHalfY;
    const float fenceMid = fenceFace + 0.5f * kFenceThickness;
    const float fenceLong = fenceFace + kFenceThickness;
    for (float s : {-1.0f, 1.0f}) {
        world.addStaticBox({s * fenceMid, fenceMidY, 0}, {0.5f * kFenceThickness, fenceHalfY, fenceLong},
                           group::Fence, glm::quat(1, 0, 0, 0), invisible);
        world.addStaticBox({0, fenceMidY, s * fenceMid}, {fenceLong, fenceHalfY, 0.5f * kFenceThickness},
                           group::Fence, glm::quat(1, 0, 0, 0), invisible);
    }
}

}  // namespace rh
