/*
 * Casts rays into the fixture's physics world and compares the hits with the arena layout
 * constants, so that the collision shapes and the layout stay in step. Vertical rays find the mat
 * and the arena floor, and level rays from the centre find ropes, fence and posts, with a group
 * filter to tell them apart.
 */
#include "RingFixture.h"
#include "content/ArenaLayout.h"

namespace rh::physics::test {
namespace {

using RingColliders = RingWorld;

TEST_F(RingColliders, MatTopIsAtFloorLevelInsideAndOnTheApron) {
    // The centre, a point near a corner, and one further out on the apron.
    for (glm::vec3 at : {glm::vec3(0, 0, 0), glm::vec3(2.9f, 0, -2.9f), glm::vec3(3.4f, 0, 0)}) {
        const auto hit = world.rayCast(at + glm::vec3(0, 2, 0), at - glm::vec3(0, 2, 0));
        ASSERT_TRUE(hit) << at.x << "," << at.z;
        EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
        EXPECT_EQ(hit->group, group::Ground);
    }
}

TEST_F(RingColliders, ArenaFloorLiesBelowTheRing) {
    const auto hit = world.rayCast({5, 2, 0}, {5, -3, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, arena::kFloorY, 1e-3f);
}

TEST_F(RingColliders, RopesAndPostsStandWhereTheArenaSaysIncludingTheFence) {
    // At rope height a ray from the centre meets the rope; between the ropes
    // it meets the invisible fence flush with the ropes.
    const auto rope = world.rayCast({0, 0.85f, 0}, {5, 0.85f, 0}, group::Barrier);
    ASSERT_TRUE(rope);
    // A ray from inside stops at the rope's near surface, one radius short of its centre line.
    EXPECT_NEAR(rope->point.x, arena::kRopeOffset - arena::kRopeRadius, 1e-3f);
    const auto fence = world.rayCast({0, 0.65f, 0}, {0, 0.65f, -5}, group::Fence);
    ASSERT_TRUE(fence);
    EXPECT_NEAR(fence->point.z, -(arena::kRopeOffset - arena::kRopeRadius), 1e-3f);
    // The same ray finds nothing in the Barrier group, which shows that 0.65 m really lies between
    // two ropes and that the fence alone closes the gap.
    EXPECT_FALSE(world.rayCast({0, 0.65f, 0}, {0, 0.65f, -5}, group::Barrier));
    const auto post = world.rayCast({0, 1.0f, 0}, {4, 1.0f, 4}, group::Barrier);
    ASSERT_TRUE(post);
    // Measured in the ground plane, a hit on a round post lies exactly one radius from its axis.
    EXPECT_NEAR(glm::length(glm::vec2(post->point.x, post->point.z) -
                            glm::vec2(arena::kPostOffset, arena::kPostOffset)),
                arena::kPostRadius, 2e-3f);
}

}  // namespace
}  // namespace rh::physics::test
