// Base-layer semantics: conditions, triggers, exit times, cross-fades,
// any-state transitions, play by name and the current-state snapshot.
#include "AnimFixtures.h"
#include "platform/core/Log.h"

namespace rh::anim {
namespace {

using test::angleAboutX;
using test::emptyLibrary;
using test::poseClip;

// One controller for most tests below. Transitions without a duration cut over within a single
// update, those with one cross-fade. Punch is both a parameter and a state, and several states
// share a clip, so tests tell states apart by name.
const char* kController = R"({
  "name": "machine",
  "parameters": [
    {"name": "Punch", "type": "bool"},
    {"name": "Hit", "type": "trigger"},
    {"name": "Intro", "type": "trigger"},
    {"name": "Speed", "type": "float", "default": 0.25},
    {"name": "Ko", "type": "bool", "default": false},
    {"name": "Style", "type": "float"}
  ],
  "default_state": "Idle",
  "states": [
    {"name": "Idle", "clip": "idle"},
    {"name": "Punch", "clip": "jab"},
    {"name": "HitReact", "clip": "hit"},
    {"name": "Run", "clip": "run", "speed": 2},
    {"name": "Taunt", "clip": "hit"},
    {"name": "Down", "clip": "idle"},
    {"name": "Styled", "clip": "idle"}
  ],
  "transitions": [
    {"from": "*", "to": "HitReact", "conditions": [{"param": "Hit", "op": "trigger"}], "duration": 0.05},
    {"from": "Idle", "to": "Punch", "conditions": [{"param": "Punch", "op": "true"}], "duration": 0.1},
    {"from": "Punch", "to": "Idle", "exit_time": 0.8, "duration": 0.2},
    {"from": "HitReact", "to": "Idle", "exit_time": 1.0},
    {"from": "Idle", "to": "Run", "conditions": [{"param": "Speed", "op": "greater", "value": 0.5}]},
    {"from": "Run", "to": "Idle", "conditions": [{"param": "Speed", "op": "less", "value": 0.5}]},
    {"from": "Idle", "to": "Taunt", "conditions": [{"param": "Intro", "op": "trigger"}]},
    {"from": "Taunt", "to": "Idle", "exit_time": 1.0},
    {"from": "Idle", "to": "Styled", "conditions": [{"param": "Style", "op": "equals", "value": 2},
                                                    {"param": "Punch", "op": "false"}]},
    {"from": "*", "to": "Down", "conditions": [{"param": "Ko", "op": "true"}]}
  ]
})";

// Each clip holds the left upper arm at its own constant angle: 0, -90, 30 or 10 degrees. One
// joint angle therefore shows which clips are blended and how strongly, whatever the playback
// time.
class StateMachine : public ::testing::Test {
protected:
    void SetUp() override {
        clips_.add(poseClip("idle", 1.0f, true, "upperarm_l", 0));
        clips_.add(poseClip("jab", 0.5f, false, "upperarm_l", -90));
        clips_.add(poseClip("hit", 0.4f, false, "upperarm_l", 30));
        clips_.add(poseClip("run", 1.0f, true, "upperarm_l", 10));
        def_ = test::controllerFromJson(kController, clips_);
        ASSERT_NE(def_, nullptr);
        anim_ = std::make_unique<Animator>(def_, makeHumanSkeleton({}));
    }

    // Angle in degrees of the left upper arm in the current blended pose.
    float armAngle() const { return angleAboutX(anim_->pose().local[boneIndex(Bone::UpperArmL)]); }
    // Advances by a number of equal frames, 1/60 s by default; the time-based checks below depend
    // on that length.
    void run(int frames, float dt = 1 / 60.0f) {
        for (int i = 0; i < frames; ++i) anim_->update(dt);
    }

    ClipLibrary clips_ = emptyLibrary();
    std::shared_ptr<const ControllerDef> def_;
    std::unique_ptr<Animator> anim_;
};

TEST_F(StateMachine, StartsInTheDefaultStateWithDefaults) {
    EXPECT_TRUE(anim_->currentState().isName("Idle"));
    EXPECT_FALSE(anim_->currentState().isName("Punch"));
    EXPECT_FLOAT_EQ(anim_->getFloat("Speed"), 0.25f);
    EXPECT_FALSE(anim_->getBool("Punch"));
    EXPECT_FALSE(anim_->isInTransition());
}

TEST_F(StateMachine, BoolConditionCrossFadesWithLinearWeights) {
    anim_->setBool("Punch", true);
    // The update that starts a fade also counts towards it: 0.025 s of 0.1 s gives a weight of
    // 0.25 at once.
    anim_->update(0.025f);
    ASSERT_TRUE(anim_->isInTransition());
    EXPECT_TRUE(anim_->currentState().isName("Idle")) << "the state being left stays current";
    EXPECT_TRUE(anim_->nextState().isName("Punch"));
    EXPECT_NEAR(anim_->transitionWeight(), 0.25f, 1e-5f);
    anim_->update(0.025f);
    EXPECT_NEAR(anim_->transitionWeight(), 0.5f, 1e-5f);
    EXPECT_NEAR(armAngle(), -45.0f, 0.01f) << "halfway between 0 and -90";
    anim_->update(0.025f);
    // Only bracketed, so the test leaves open how rotations are interpolated away from the halfway
    // point.
    const float threeQuarters = armAngle();
    EXPECT_LT(threeQuarters, -45.0f);
    EXPECT_GT(threeQuarters, -90.0f);
    anim_->update(0.025f);
    // Four steps of 0.025 s fill the 0.1 s fade, and the target becomes the current state in that
    // same update.
    EXPECT_FALSE(anim_->isInTransition());
    EXPECT_TRUE(anim_->currentState().isName("Punch"));
    EXPECT_NEAR(armAngle(), -90.0f, 1e-3f);
    // Punch has been playing since the fade began, so it is already 0.1 s into its 0.5 s clip and
    // does not restart.
    EXPECT_NEAR(anim_->currentState().normalizedTime, 0.1 / 0.5, 1e-5);
}

TEST_F(StateMachine, ExitTimeGatesTheWayOut) {
    anim_->play("Punch");
    double startedAt = -1;
    // At most 60 frames, twice the length of the clip, so a transition that never starts fails the
    // checks below and does not hang the test.
    for (int i = 0; i < 60 && startedAt < 0; ++i) {
        // Noted before the update, because the exit time is compared with where the state stood
        // when the frame began.
        const double before = anim_->currentState().normalizedTime;
        anim_->update(1 / 60.0f);
        if (anim_->isInTransition())
            startedAt = before;
        else
            EXPECT_TRUE(anim_->currentState().isName("Punch"));
    }
    EXPECT_GE(startedAt, 0.8);
    // One frame is (1/60) / 0.5, about 0.033 of the clip, so the exit must start before 0.833, in
    // the first frame that may take it.
    EXPECT_LT(startedAt, 0.8 + (1 / 60.0) / 0.5);
    EXPECT_TRUE(anim_->nextState().isName("Idle"));
}

TEST_F(StateMachine, TriggerIsKeptUntilATransitionConsumesIt) {
    // Above the 0.5 threshold, so Idle cuts to Run in one update.
    anim_->setFloat("Speed", 1.0f);
    run(1);
    ASSERT_TRUE(anim_->currentState().isName("Run"));
    anim_->setTrigger("Intro");  // only Idle takes it
    run(30);
    EXPECT_TRUE(anim_->currentState().isName("Run"));
    EXPECT_TRUE(anim_->getBool("Intro"));
    anim_->setFloat("Speed", 0.0f);
    // One update takes one transition: it gets back to Idle, and the waiting trigger is used in
    // the next update.
    run(1);
    EXPECT_TRUE(anim_->currentState().isName("Idle"));
    EXPECT_TRUE(anim_->getBool("Intro"));
    run(1);
    EXPECT_TRUE(anim_->currentState().isName("Taunt"));
    EXPECT_FALSE(anim_->getBool("Intro")) << "consumed by the transition";
    // 40 frames are about 0.67 s, longer than the 0.4 s clip, so Taunt has reached its exit time.
    // A trigger that was still set would have started it again.
    run(40);
    EXPECT_FALSE(anim_->currentState().isName("Taunt")) << "played once, not re-entered";
}

// Two updates, so a trigger that was merely delayed would show as well.
TEST_F(StateMachine, ResetTriggerClearsIt) {
    anim_->setTrigger("Intro");
    anim_->resetTrigger("Intro");
    run(2);
    EXPECT_TRUE(anim_->currentState().isName("Idle"));
}

TEST_F(StateMachine, AnyStateTransitionInterruptsEvenAFade) {
    anim_->setBool("Punch", true);
    // 2/60 s into a 0.1 s fade leaves Punch at about a third, so Idle is still the heavier state
    // when the hit arrives. The new fade starts from the heavier one.
    run(2);
    ASSERT_TRUE(anim_->isInTransition());
    anim_->setTrigger("Hit");
    // One frame covers a third of the 0.05 s fade, so HitReact is still the next state and not yet
    // the current one.
    run(1);
    EXPECT_TRUE(anim_->nextState().isName("HitReact"));
    EXPECT_TRUE(anim_->currentState().isName("Idle")) << "Idle still showed more than Punch";
    EXPECT_FALSE(anim_->getBool("Hit"));
    // Without can_self a blow during the reaction does not restart it; the
    // trigger waits instead.
    run(10);
    ASSERT_TRUE(anim_->currentState().isName("HitReact"));
    anim_->setTrigger("Hit");
    const double t = anim_->currentState().normalizedTime;
    run(1);
    EXPECT_TRUE(anim_->currentState().isName("HitReact"));
    EXPECT_FALSE(anim_->isInTransition());
    EXPECT_GT(anim_->currentState().normalizedTime, t) << "no re-entry without can_self";
    EXPECT_TRUE(anim_->getBool("Hit")) << "still waiting for a transition to consume it";
}

// Ko stays true, so its condition holds in each of the 31 updates. Without the rule against
// re-entry the state would restart every frame and its time would never grow.
TEST_F(StateMachine, AnyStateDoesNotReenterTheCurrentState) {
    anim_->setBool("Ko", true);
    run(1);
    ASSERT_TRUE(anim_->currentState().isName("Down"));
    run(30);
    EXPECT_TRUE(anim_->currentState().isName("Down"));
    // 31 and not 30, because the update that cuts to Down also advances it by a full frame.
    EXPECT_NEAR(anim_->currentState().normalizedTime, 31 / 60.0, 1e-4) << "never restarted";
}

TEST_F(StateMachine, FloatConditionsCompare) {
    // Punch is false by default, so both of Styled's conditions hold.
    anim_->setFloat("Style", 2.0f);
    run(1);
    EXPECT_TRUE(anim_->currentState().isName("Styled")) << "equals with all conditions holding";
    // Styled has no way back to Idle of its own, so the state is set by hand.
    anim_->play("Idle");
    anim_->setFloat("Style", 2.0f);
    anim_->setBool("Punch", true);
    // Stays under the 0.5 that Run asks for, leaving Punch as the one transition out of Idle whose
    // conditions hold.
    anim_->setFloat("Speed", 0.4f);
    run(1);
    EXPECT_TRUE(anim_->nextState().isName("Punch")) << "Styled needs Punch false as well";
}

TEST_F(StateMachine, PlaySwitchesAtOnceAndIgnoresUnknownNames) {
    anim_->setBool("Punch", true);
    run(2);
    ASSERT_TRUE(anim_->isInTransition());
    // The second argument is a normalized time, so this starts halfway through the clip. The fade
    // in progress is dropped and not finished.
    EXPECT_TRUE(anim_->play("HitReact", 0.5));
    EXPECT_FALSE(anim_->isInTransition());
    EXPECT_TRUE(anim_->currentState().isName("HitReact"));
    EXPECT_DOUBLE_EQ(anim_->currentState().normalizedTime, 0.5);
    // No update has run since play, so play has to evaluate the pose itself.
    EXPECT_NEAR(armAngle(), 30.0f, 1e-3f) << "the pose follows at once";

    // Capturing starts here so that just the messages of the two failed calls are counted.
    LogCapture log;
    EXPECT_FALSE(anim_->play("Nowhere"));
    EXPECT_FALSE(anim_->play("Nowhere"));
    // A failed play leaves both the state and its time as they were.
    EXPECT_TRUE(anim_->currentState().isName("HitReact"));
    EXPECT_DOUBLE_EQ(anim_->currentState().normalizedTime, 0.5);
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.contains("Nowhere", LogLevel::Warning));
}

// Each mistake is made twice and must be logged once: one entry for the unknown name and one for
// the wrong type, two in total.
TEST_F(StateMachine, UnknownAndMistypedParametersWarnOnce) {
    LogCapture log;
    anim_->setFloat("Nope", 1.0f);
    anim_->setFloat("Nope", 2.0f);
    anim_->setBool("Speed", true);
    anim_->setBool("Speed", true);
    EXPECT_FLOAT_EQ(anim_->getFloat("Speed"), 0.25f) << "a bool write to a float is ignored";
    EXPECT_EQ(log.entries().size(), 2u);
    EXPECT_TRUE(log.contains("Nope", LogLevel::Warning));
    EXPECT_TRUE(log.contains("Speed", LogLevel::Warning));
    anim_->setFloat(-1, 3.0f);  // an unresolved index is silently ignored
    EXPECT_EQ(log.entries().size(), 2u);
}

// Indices come from the controller definition, so one looked up through the animator can be used
// with either. The write by index also has to drive transitions: 0.9 is above Run's threshold.
TEST_F(StateMachine, IndexSettersMatchNames) {
    const int speed = anim_->parameterIndex("Speed");
    ASSERT_GE(speed, 0);
    anim_->setFloat(speed, 0.9f);
    EXPECT_FLOAT_EQ(anim_->getFloat("Speed"), 0.9f);
    EXPECT_EQ(anim_->stateIndex("Run"), def_->stateIndex("Run"));
    run(1);
    EXPECT_EQ(anim_->currentState().index, anim_->stateIndex("Run"));
}

TEST_F(StateMachine, ControllerAndStateSpeedsMultiply) {
    anim_->play("Run");
    // Keeps Run from leaving: the default of 0.25 is below 0.5 and would send it back to Idle.
    // This is the controller's own parameter and has nothing to do with playback speed.
    anim_->setFloat("Speed", 1.0f);
    anim_->setSpeed(0.5f);
    run(10, 0.05f);  // 0.5 s * 0.5 * 2 over a 1 s clip
    EXPECT_NEAR(anim_->currentState().normalizedTime, 0.5, 1e-5);
    // Speed 0 freezes the state where it is, while updates go on as usual.
    anim_->setSpeed(0);
    run(10, 0.05f);
    EXPECT_NEAR(anim_->currentState().normalizedTime, 0.5, 1e-5);
}

TEST_F(StateMachine, CrossFadeFiresEventsOfBothStates) {
    ClipLibrary clips = emptyLibrary();
    clips.add(test::clipFromJson(R"({"name": "a", "length": 1, "loop": true,
        "events": [{"t": 0.5, "fn": "FromA"}]})"));
    clips.add(test::clipFromJson(R"({"name": "b", "length": 1, "loop": true,
        "events": [{"t": 0.05, "fn": "FromB"}]})"));
    auto def =
        test::controllerFromJson(R"({"states": [{"name": "A", "clip": "a"}, {"name": "B", "clip": "b"}],
        "transitions": [{"from": "A", "to": "B", "exit_time": 0.45, "duration": 0.5}]})",
                                 clips);
    Animator a(def, makeHumanSkeleton({}));
    std::vector<std::string> fired;
    for (int i = 0; i < 12; ++i) {
        a.update(0.05f);
        for (const FiredEvent& e : a.events()) fired.push_back(e.event->function);
    }
    EXPECT_EQ(fired, (std::vector<std::string>{"FromA", "FromB"}));
}

}  // namespace
}  // namespace rh::anim
