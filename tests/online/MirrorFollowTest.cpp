// How a mirrored fighter follows its owner's last pose.
#include <gtest/gtest.h>

#include "../RowName.h"
#include "online/MirrorFollow.h"

namespace rh::online {
namespace {

const glm::quat kFacing = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

struct GapCase {
    float gap;
    bool snaps;
};
void PrintTo(const GapCase& c, std::ostream* os) { *os << "gap_" << c.gap; }
class SnapDistance : public ::testing::TestWithParam<GapCase> {};

// With no velocity the target is the received point itself. From 15 units away, position and
// rotation jump there together; nearer than that, a 0.02 s step covers a tenth of the way, so a
// gap of 14.9 ends at x = 1.49.
TEST_P(SnapDistance, FifteenUnitsAwaySnapsAndJustInsideSmooths) {
    const MirrorPose now{{0, 0, 0}, {1, 0, 0, 0}};
    const glm::vec3 received{GetParam().gap, 0, 0};
    const MirrorPose next = followStep(now, received, kFacing, {0, 0, 0}, 0.0f, 0.02f);
    if (GetParam().snaps) {
        EXPECT_EQ(next.position, received);
        EXPECT_EQ(next.rotation, kFacing);
    } else {
        EXPECT_NEAR(next.position.x, GetParam().gap * 0.1f, 1e-4f);  // 5 x 0.02 of the way
        // The start is a quarter turn from kFacing, a dot product of about 0.707, and one smoothed
        // step must still leave it short.
        EXPECT_LT(glm::dot(next.rotation, kFacing), 0.999f);
    }
}
INSTANTIATE_TEST_SUITE_P(Edges, SnapDistance,
                         ::testing::Values(GapCase{15.0f, true}, GapCase{14.9f, false}, GapCase{30.0f, true},
                                           GapCase{0.5f, false}),
                         ::rh::test::RowName{});

struct StepCase {
    float step;
    float fraction;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << "step_" << c.step; }
class Fraction : public ::testing::TestWithParam<StepCase> {};
TEST_P(Fraction, FivePerSecondOfStepCappedAtOne) {
    EXPECT_FLOAT_EQ(followFraction(GetParam().step), GetParam().fraction);
}
// 0.19 s stays just under the cap, 0.2 s meets it exactly, and 0.5 s would give 2.5 and overshoot
// the target.
INSTANTIATE_TEST_SUITE_P(Edges, Fraction,
                         ::testing::Values(StepCase{0.02f, 0.1f}, StepCase{0.19f, 0.95f},
                                           StepCase{0.2f, 1.0f}, StepCase{0.5f, 1.0f}),
                         ::rh::test::RowName{});

TEST(MirrorFollow, AStepOfAFifthOfASecondReachesTheTargetInOneStep) {
    const MirrorPose now{{0, 0, 0}, {1, 0, 0, 0}};
    const MirrorPose next = followStep(now, {2, 0, 1}, kFacing, {0, 0, 0}, 0.0f, 0.2f);
    EXPECT_NEAR(glm::length(next.position - glm::vec3(2, 0, 1)), 0.0f, 1e-5f);
    // A quaternion and its negation are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(next.rotation, kFacing)), 1.0f, 1e-5f);
}

TEST(MirrorFollow, AFighterAtConstantVelocityIsDrawnAheadOfItsLastMessage) {
    // Already on the received position; the message is 0.3 s old.
    const glm::vec3 received{1, 0, 0}, velocity{2, 0, 0};
    const MirrorPose now{received, kFacing};
    const MirrorPose next = followStep(now, received, kFacing, velocity, 0.3f, 0.2f);
    EXPECT_NEAR(next.position.x, 1.0f + 2.0f * 0.3f, 1e-5f);
}

TEST(MirrorFollow, WhenMessagesStopTheTargetRunsOnUntilTheGapSnapsItBack) {
    const glm::vec3 received{0, 0, 0}, velocity{3, 0, 0};
    MirrorPose pose{received, kFacing};
    float elapsed = 0.0f;
    bool snapped = false;
    float farthest = 0.0f;
    // The target slides 0.06 units a step and the pose trails it by about 0.6 at most, so the snap
    // must come from the distance to the received point. That reaches 15 after some 260 steps,
    // well inside the 2000 allowed.
    for (int step = 0; step < 2000 && !snapped; ++step) {
        elapsed += 0.02f;
        const MirrorPose next = followStep(pose, received, kFacing, velocity, elapsed, 0.02f);
        // A snap returns the received position unchanged, so exact comparison holds.
        snapped = next.position == received && pose.position != received;
        farthest = std::max(farthest, next.position.x);
        pose = next;
    }
    EXPECT_TRUE(snapped);
    EXPECT_GE(farthest, 15.0f);  // pulled along until 15 units out
    EXPECT_LT(farthest, 15.0f + 3.0f * 0.02f * 60.0f);
}

TEST(MirrorFollow, RotationTakesTheShortWayRound) {
    const glm::quat a{1, 0, 0, 0};
    // The raw dot product with a is about -0.985; blending without flipping a sign would give a
    // turn of about 170 degrees.
    const glm::quat b = -glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0));  // same turn, other sign
    const glm::quat half = nlerp(a, b, 0.5f);
    EXPECT_NEAR(glm::degrees(glm::angle(half)), 10.0f, 0.1f);
}

}  // namespace
}  // namespace rh::online
