// Physics steps of 0.02 s of game time, and presses that reach them.
#include <gtest/gtest.h>

#include "../RowName.h"
#include "TestComponents.h"
#include "platform/core/TypeBuilder.h"

namespace rh::test {
namespace {

struct StepCase {
    float frameTime;
    int frames;
    int expectedSteps;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << int(1 / c.frameTime + 0.5f) << "_fps"; }

class PhysicsSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(PhysicsSteps, FollowGameTime) {
    auto e = makeTestEngine();
    GameObject* o = e->createObject("counter");
    auto* c = o->addComponent<Counter>();
    e->runFrame(0.0f);  // start
    const auto p = GetParam();
    for (int i = 0; i < p.frames; ++i) e->runFrame(p.frameTime);
    EXPECT_EQ(c->fixedUpdates, p.expectedSteps);
    EXPECT_EQ(c->updates, p.frames + 1);
}

// One second of real time at each rate runs 50 steps; a long frame is capped
// at 0.333 s of game time (16 steps); time scale changes are covered below.
INSTANTIATE_TEST_SUITE_P(FrameRates, PhysicsSteps,
                         ::testing::Values(StepCase{1.0f / 30, 30, 50}, StepCase{1.0f / 60, 60, 50},
                                           StepCase{1.0f / 144, 144, 50}, StepCase{1.0f, 1, 16}),
                         ::rh::test::RowName{});

TEST(PhysicsSteps, TimeScaleZeroRunsNone) {
    auto e = makeTestEngine();
    auto* c = e->createObject("counter")->addComponent<Counter>();
    e->time().timeScale = 0.0f;
    for (int i = 0; i < 60; ++i) e->runFrame(1.0f / 60);
    EXPECT_EQ(c->fixedUpdates, 0);
    EXPECT_FLOAT_EQ(e->time().deltaTime(), 0.0f);
    e->time().timeScale = 0.5f;
    for (int i = 0; i < 60; ++i) e->runFrame(1.0f / 60);
    EXPECT_EQ(c->fixedUpdates, 25);
}

// Reads the Punch button the way a fighter's keyboard reading does: in the
// physics step.
class PunchReader : public Component {
    RH_COMPONENT(PunchReader)
public:
    static void describe(TypeBuilder<PunchReader>&) {}
    int seenInPhysics = 0;
    int seenInFrame = 0;
    void fixedUpdate() override {
        if (engine().input().getButtonDown("Punch")) ++seenInPhysics;
    }
    void update() override {
        if (engine().input().getButtonDown("Punch")) ++seenInFrame;
    }
};
RH_DEFINE_COMPONENT(PunchReader)

TEST(PhysicsSteps, PressInAFrameWithoutStepReachesTheNextStep) {
    auto e = makeTestEngine();
    auto* r = e->createObject("reader")->addComponent<PunchReader>();
    e->runFrame(0.0f);
    // At 144 frames per second most frames run no physics step.
    e->runFrame(1.0f / 144);
    ASSERT_EQ(e->time().physicsStepsThisFrame, 0);
    e->input().keyDown("J");
    e->runFrame(1.0f / 144);
    ASSERT_EQ(e->time().physicsStepsThisFrame, 0) << "the frame of the press has no physics step";
    EXPECT_EQ(r->seenInFrame, 1);
    e->input().keyUp("J");
    for (int i = 0; i < 4; ++i) e->runFrame(1.0f / 144);
    EXPECT_EQ(r->seenInPhysics, 1) << "the next physics step sees the press once";
    EXPECT_EQ(r->seenInFrame, 1);
}

TEST(Input, AxesButtonsAndKeys) {
    Input in;
    in.keyDown("Left");
    in.keyDown("W");
    in.beginFrame();
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 1.0f);
    in.setRawAxis("pad_leftx", 0.1f);  // inside the dead zone
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), -1.0f);
    in.keyUp("Left");
    in.setRawAxis("pad_leftx", 0.6f);
    in.beginFrame();
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0.6f);
    // A tap inside one frame still counts as went down.
    in.keyDown("K");
    in.keyUp("K");
    in.beginFrame();
    EXPECT_TRUE(in.getButtonDown("Kick"));
    EXPECT_FALSE(in.getButton("Kick"));
    in.beginFrame();
    EXPECT_FALSE(in.getButtonDown("Kick"));
    in.keyDown("Escape");
    in.beginFrame();
    EXPECT_TRUE(in.getKeyDown("Escape"));
    EXPECT_TRUE(in.getButtonDown("Cancel"));
}

}  // namespace
}  // namespace rh::test
