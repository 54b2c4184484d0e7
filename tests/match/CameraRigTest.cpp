// The fight camera rig in the real match scene.
#include <gtest/gtest.h>

#include "../RowName.h"
#include "MatchHost.h"
#include "platform/core/Engine.h"

namespace rh::test {
namespace {

// Steps the match scene by fixed frames and checks how the camera rig follows the point midway
// between the fighters, turns with the player's tracker and shakes its holder. The fixture boots
// the fight and runs one frame, in which the rig takes both fighters from the manager; the tests
// then place the rig by hand and compare positions after each frame. Following covers a share of
// the remaining way per frame, while the shake runs on a timer. The step of 0.125 is exact in
// binary, so timer values such as 0.5 - 0.125 = 0.375 can be compared without tolerance.
constexpr float kStep = 0.125f;

class CameraRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(m.boot(err)) << err;
        m.frame(kStep);  // first frame: fighters placed, rig filled in
    }
    // Worked out anew on each call from where the fighters stand now, so a check after a frame
    // uses their latest places. With the opponent at x = 2 and the player at x = 6 it gives 4.
    glm::vec3 midpoint() {
        const glm::vec3 e = m.manager().Enemy->transform().position();
        return (m.manager().LocalPlayer->transform().position() - e) * 0.5f + e;
    }
    MatchHost m{"OfflineFight"};
};

TEST_F(CameraRigTest, FillsInBothFightersFromTheManager) {
    EXPECT_EQ(m.rig().Player, m.manager().LocalPlayer);
    EXPECT_EQ(m.rig().Enemy, m.manager().Enemy);
    EXPECT_EQ(m.rig().GameSets, &m.manager());
}

// Each frame leaves (1 - speed) of the distance. At 0.2 that is 10, 8, 6.4, 5.12. The speed is
// held to the range 0 to 1, so 3 arrives at once and -1 does not move.
struct FollowCase {
    const char* name;
    float moveSpeed;
    std::vector<float> distances;  // after each frame, starting 10 away
};
// GoogleTest finds this by its name and prints the row's label in a failure instead of raw bytes.
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

// CameraRigTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class RigFollowTest : public CameraRigTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(RigFollowTest, CoversItsShareOfTheWayEachFrame) {
    CameraRig& rig = m.rig();
    rig.MoveSpeed = GetParam().moveSpeed;
    // Set by hand in place of the bell, since the rig holds its place in a fight until this flag
    // is on.
    rig.is_match_started = true;
    // The offset (6, 0, 8) is exactly 10 long, the start from which the rows count.
    rig.transform().setPosition(midpoint() + glm::vec3(6, 0, 8));
    for (float d : GetParam().distances) {
        m.frame(kStep);
        EXPECT_NEAR(glm::distance(rig.transform().position(), midpoint()), d, 2e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, RigFollowTest,
                         ::testing::Values(FollowCase{"Default", 0.2f, {8.0f, 6.4f, 5.12f}},
                                           FollowCase{"ClampedAboveOne", 3.0f, {0.0f, 0.0f}},
                                           FollowCase{"ClampedBelowZero", -1.0f, {10.0f, 10.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraRigTest, StandsStillBeforeTheMatchStartsButTurnsWithTheTracker) {
    CameraRig& rig = m.rig();
    ASSERT_FALSE(rig.is_match_started);
    const glm::vec3 at = midpoint() + glm::vec3(3, 0, 0);
    rig.transform().setPosition(at);
    // One radian away from where it was, so agreement with the tracker after the frame has to come
    // from the rig's own turning.
    rig.transform().setRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
    m.frame(kStep);
    EXPECT_NEAR(glm::distance(rig.transform().position(), at), 0.0f, 1e-5f);
    const glm::quat tracker = m.local().CameraTracker->transform().rotation();
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1
    // and its size is what counts.
    EXPECT_NEAR(std::fabs(glm::dot(rig.transform().rotation(), tracker)), 1.0f, 1e-5f);
}

TEST_F(CameraRigTest, ShakeRunsWhileTheTimerIsZeroOrMore) {
    CameraRig& rig = m.rig();
    Transform& holder = rig.MainCamHolder->transform();
    rig.ShakeCamera(0.1f, 0.5f);
    EXPECT_EQ(rig.ShakeAmount, 0.1f);
    // Timer read as each shake frame runs, then the first idle value.
    for (float timer : {0.5f, 0.375f, 0.25f, 0.125f, 0.0f}) {
        EXPECT_FLOAT_EQ(rig.ShakeTimer, timer);
        // The movement is taken in world space over one frame, and it must stay in x and y, with
        // none along z.
        const glm::vec3 before = holder.position();
        m.frame(kStep);
        const glm::vec3 moved = holder.position() - before;
        EXPECT_NEAR(moved.z, 0.0f, 1e-5f);
        EXPECT_LE(glm::length(glm::vec2(moved.x, moved.y)), 0.1f + 1e-5f);
    }
    // The frame that began with the timer at exactly 0 still shook and took another step off, so
    // the timer comes to rest one step below zero.
    EXPECT_FLOAT_EQ(rig.ShakeTimer, -0.125f);
    // Idle: the holder settles toward the rig at MoveSpeed per frame.
    holder.localPosition = glm::vec3(1, 0, 0);
    m.frame(kStep);
    // With the default MoveSpeed of 0.2, a holder 1 away from its place keeps 0.8 of that after
    // one frame. The timer no longer counts down once idle.
    EXPECT_NEAR(holder.localPosition.x, 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(rig.ShakeTimer, -0.125f);
}

TEST_F(CameraRigTest, ANewShakeReplacesTheRunningOne) {
    CameraRig& rig = m.rig();
    rig.ShakeCamera(0.03f, 0.7f);
    m.frame(kStep);
    rig.ShakeCamera(0.02f, 0.6f);
    // The new values replace the old ones even when weaker: 0.02 rather than 0.03 or their sum,
    // and a timer of 0.6 rather than the 0.575 that was left.
    EXPECT_EQ(rig.ShakeAmount, 0.02f);
    EXPECT_EQ(rig.ShakeTimer, 0.6f);
}

TEST_F(CameraRigTest, ShakeJoltsAroundTheRestPlaceAndNeverDrifts) {
    CameraRig& rig = m.rig();
    // The holder rests at its mount's origin; the mount itself moves with
    // the rig, so the shake is measured from there.
    const Transform& holder = rig.MainCamHolder->transform();
    // The 120 frames of 1/60 s below cover the whole 2 s. If each jolt were added to the last, the
    // holder could wander beyond 0.06 in that time.
    rig.ShakeCamera(0.06f, 2.0f);
    float farthest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        m.frame(1.0f / 60.0f);
        farthest = std::max(farthest, glm::length(holder.localPosition));
    }
    EXPECT_GT(farthest, 0.03f) << "a jolt the player sees";
    EXPECT_LE(farthest, 0.06f + 1e-4f) << "within the shake's radius however long it runs";
    // Idle frames shrink the offset by a fifth each. Thirty of them bring 0.06 down to less than
    // 0.0001, well below the bound.
    m.frames(30, 1.0f / 60.0f);
    EXPECT_LT(glm::length(holder.localPosition), 1e-3f) << "back at rest";
}

TEST_F(CameraRigTest, TimeScaleZeroKeepsTheShakeRunning) {
    CameraRig& rig = m.rig();
    rig.ShakeCamera(0.05f, 0.25f);
    m.engine().time().timeScale = 0.0f;
    const glm::vec3 start = rig.MainCamHolder->transform().position();
    m.frames(20, kStep);
    // The timer counts scaled time and so stands still at time scale zero, yet the holder keeps
    // moving, because the shake needs only a timer that is not negative.
    EXPECT_EQ(rig.ShakeTimer, 0.25f);
    EXPECT_GT(glm::distance(rig.MainCamHolder->transform().position(), start), 0.0f);
}

TEST_F(CameraRigTest, FreezesWhileTheManagerIsDisabled) {
    CameraRig& rig = m.rig();
    rig.is_match_started = true;
    rig.transform().setPosition(midpoint() + glm::vec3(5, 0, 0));
    rig.ShakeCamera(0.1f, 0.5f);
    // Both following and shaking are under way when the manager is switched off, so the exact
    // comparisons below show that neither makes a step.
    m.manager().setEnabled(false);
    const glm::vec3 rigAt = rig.transform().position();
    const glm::vec3 holderAt = rig.MainCamHolder->transform().position();
    m.frames(4, kStep);
    EXPECT_EQ(rig.transform().position(), rigAt);
    EXPECT_EQ(rig.MainCamHolder->transform().position(), holderAt);
    EXPECT_EQ(rig.ShakeTimer, 0.5f);
    m.manager().setEnabled(true);
    m.frame(kStep);
    // Exactly one step is gone from 0.5: the four frozen frames were not counted.
    EXPECT_EQ(rig.ShakeTimer, 0.375f);
}

TEST_F(CameraRigTest, OnlyEnemyMissingIsFilledInWithoutFollowingOrTurning) {
    CameraRig& rig = m.rig();
    rig.is_match_started = true;
    // Only one of the two references is cleared. The rig spends the next frame filling it in and
    // does nothing else, even though the match has started.
    rig.Enemy = nullptr;
    const glm::vec3 at = midpoint() + glm::vec3(4, 0, 0);
    const glm::quat turned = glm::angleAxis(0.7f, glm::vec3(0, 1, 0));
    rig.transform().setPositionAndRotation(at, turned);
    m.frame(kStep);
    EXPECT_EQ(rig.Enemy, m.manager().Enemy);
    EXPECT_EQ(rig.Player, m.manager().LocalPlayer);
    EXPECT_NEAR(glm::distance(rig.transform().position(), at), 0.0f, 1e-6f);
    EXPECT_NEAR(std::fabs(glm::dot(rig.transform().rotation(), turned)), 1.0f, 1e-6f);
    m.frame(kStep);
    // The frame after that follows as usual and covers a fifth of the way, from 4 to 3.2.
    EXPECT_NEAR(glm::distance(rig.transform().position(), midpoint()), 4.0f * 0.8f, 2e-3f);
}

TEST(CameraRigPractice, FollowsWithoutTheBell) {
    // The fixture boots the fight scene, so this test builds its own host for the practice scene.
    MatchHost m("Practice");
    std::string err;
    ASSERT_TRUE(m.boot(err)) << err;
    m.frame(kStep);
    CameraRig& rig = m.rig();
    ASSERT_FALSE(rig.is_match_started);
    const glm::vec3 e = m.manager().Enemy->transform().position();
    const glm::vec3 mid = (m.manager().LocalPlayer->transform().position() - e) * 0.5f + e;
    rig.transform().setPosition(mid + glm::vec3(0, 0, 10));
    m.frame(kStep);
    // The rig goes from 10 to 8 away with is_match_started still off. The midpoint was taken
    // before the frame, and the wider tolerance leaves room for fighters that shift a little
    // during it.
    EXPECT_NEAR(glm::distance(rig.transform().position(), mid), 8.0f, 2e-2f);
}

}  // namespace
}  // namespace rh::test
