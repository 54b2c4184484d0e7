/*
 * Checks the math helpers and the seeded random draws against values worked out by hand, known
 * directions and bounds. The convention throughout is +Z forward and +Y up. Rotations are compared
 * by dot product, because q and -q are the same rotation: a result near 1 or -1 means they agree.
 * The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/math/Math.h"

namespace rh {
namespace {

TEST(Math, FollowingAFractionPerFrame) {
    // A rig 10 units away moving by 0.2 of the way each frame.
    glm::vec3 rig(10, 0, 0), target(0);
    // Each call leaves 0.8 of the distance: 10 becomes 8, then 6.4, so the rig nears the target
    // without landing on it.
    rig = math::lerpUnclamped(rig, target, 0.2f);
    EXPECT_NEAR(glm::distance(rig, target), 8.0f, 1e-5f);
    rig = math::lerpUnclamped(rig, target, 0.2f);
    EXPECT_NEAR(glm::distance(rig, target), 6.4f, 1e-5f);
}

TEST(Math, LookRotationPointsForwardAlongTheDirection) {
    for (glm::vec3 dir :
         {glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(1, 0.5f, -2)}) {
        glm::quat q = math::lookRotation(dir);
        glm::vec3 f = math::forward(q);
        EXPECT_NEAR(glm::dot(f, glm::normalize(dir)), 1.0f, 1e-5f);
        EXPECT_GT((q * glm::vec3(0, 1, 0)).y, 0.0f) << "stays upright";
    }
    // A zero direction cannot be normalized; the result is the identity rotation (w first).
    EXPECT_EQ(math::lookRotation(glm::vec3(0)), glm::quat(1, 0, 0, 0));
}

TEST(Math, InterpolationsHitTheirEndsAndTakeTheShortArc) {
    glm::quat a = math::lookRotation({0, 0, 1});
    glm::quat b = math::lookRotation({1, 0, 0});
    for (auto fn : {&math::slerp, &math::nlerp}) {
        EXPECT_NEAR(glm::dot(fn(a, b, 0.0f), a), 1.0f, 1e-5f);
        EXPECT_NEAR(std::abs(glm::dot(fn(a, b, 1.0f), b)), 1.0f, 1e-5f);
        // The end is given as -b, the same rotation with its sign turned, so abs accepts either
        // sign.
        EXPECT_NEAR(std::abs(glm::dot(fn(a, -b, 1.0f), b)), 1.0f, 1e-5f);
        glm::vec3 mid = math::forward(fn(a, b, 0.5f));
        EXPECT_NEAR(mid.x, mid.z, 1e-4f) << "halfway between +Z and +X";
        EXPECT_NEAR(glm::length(fn(a, b, 0.3f)), 1.0f, 1e-5f);
    }
}

TEST(Math, MoveTowardsStopsAtTheTarget) {
    EXPECT_FLOAT_EQ(math::moveTowards(2.0f, 0.0f, 0.5f), 1.5f);
    EXPECT_FLOAT_EQ(math::moveTowards(0.3f, 0.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(math::moveTowards(-0.3f, 0.0f, 0.5f), 0.0f);
    // (3, 4, 0) is 5 long; a step of 1 leaves 4/5 of it, (2.4, 3.2, 0).
    EXPECT_EQ(math::moveTowards(glm::vec3(3, 4, 0), glm::vec3(0), 1.0f), glm::vec3(2.4f, 3.2f, 0));
}

TEST(Math, EulerRoundTripAndHalfToEven) {
    glm::vec3 e(-30, 45, 10);
    glm::vec3 back = math::toEulerDegrees(math::fromEulerDegrees(e));
    EXPECT_NEAR(back.x, e.x, 1e-3f);
    EXPECT_NEAR(back.y, e.y, 1e-3f);
    EXPECT_NEAR(back.z, e.z, 1e-3f);
    // Ties go to the even neighbour, so 2.5 gives 2 where std::round would give 3.
    EXPECT_FLOAT_EQ(math::roundHalfToEven(2.5f), 2.0f);
    EXPECT_FLOAT_EQ(math::roundHalfToEven(3.5f), 4.0f);
    EXPECT_FLOAT_EQ(math::roundHalfToEven(58.5f), 58.0f);
    EXPECT_FLOAT_EQ(math::roundHalfToEven(57.5f), 58.0f);
}

TEST(Random, DrawsStayInTheirBounds) {
    Random r(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5) << "upper bound excluded";
        sawLow |= v == 0;
        sawHigh |= v == 4;
        // The float bounds may come in either order, and both ends are allowed, unlike the integer
        // upper bound.
        float f = r.range(0.55f, 0.3f);
        ASSERT_GE(f, 0.3f);
        ASSERT_LE(f, 0.55f);
        glm::vec2 p = r.insideUnitCircle();
        ASSERT_LE(glm::dot(p, p), 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(r.range(-1, 0), -1);
    Random a(7), b(7);
    EXPECT_EQ(a.range(0, 1000), b.range(0, 1000)) << "seeded draws repeat";
}

}  // namespace
}  // namespace rh
