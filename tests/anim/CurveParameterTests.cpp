// Float parameters named like a clip curve follow the weight-blended curve
// value on every update; states without the curve count as 0.
#include "AnimFixtures.h"

namespace rh::anim {
namespace {

using test::clipFromJson;
using test::emptyLibrary;

// Runs an Animator over a looping guard clip that has no Attacking curve and a one-shot jab that
// has both curves. Each test starts from a fresh controller and animator, so parameter values and
// state times never carry over.
class CurveParameters : public ::testing::Test {
protected:
    void SetUp() override {
        clips_.add(clipFromJson(R"({"name": "guard", "length": 1, "loop": true,
            "curves": {"Busy": [{"t": 0, "v": 0.25}]}})"));
        // Attacking ramps up over the first 0.1 s of a 0.5 s clip, so it reaches 1 at normalized
        // time 0.1 / 0.5 = 0.2 and stays flat to the end. The tests below rely on that plateau.
        clips_.add(clipFromJson(R"({"name": "jab", "length": 0.5,
            "curves": {"Attacking": [{"t": 0, "v": 0}, {"t": 0.1, "v": 1}, {"t": 0.5, "v": 1}],
                       "Busy": [{"t": 0, "v": 1}]}})"));
        def_ = test::controllerFromJson(R"({
          "parameters": [{"name": "Attacking", "type": "float", "default": 5},
                         {"name": "Busy", "type": "float"},
                         {"name": "Other", "type": "float", "default": 3},
                         {"name": "Punch", "type": "trigger"}],
          "states": [{"name": "Guard", "clip": "guard"}, {"name": "Jab", "clip": "jab"}],
          "transitions": [
            {"from": "Guard", "to": "Jab", "conditions": [{"param": "Punch", "op": "trigger"}], "duration": 0.05},
            {"from": "Jab", "to": "Guard", "exit_time": 0.8, "duration": 0.2}]})",
                                        clips_);
        ASSERT_NE(def_, nullptr);
        anim_ = std::make_unique<Animator>(def_, makeHumanSkeleton({}));
    }

    ClipLibrary clips_ = emptyLibrary();
    std::shared_ptr<const ControllerDef> def_;
    std::unique_ptr<Animator> anim_;
};

TEST_F(CurveParameters, ZeroOutsideAnAttackAndOneAtItsTop) {
    EXPECT_TRUE(def_->parameters[0].curveDriven);
    EXPECT_FALSE(def_->parameters[2].curveDriven);
    EXPECT_EQ(anim_->getFloat("Attacking"), 0.0f) << "driven from the start, default overridden";
    EXPECT_FLOAT_EQ(anim_->getFloat("Other"), 3.0f);
    anim_->setFloat("Attacking", 7.0f);
    anim_->update(0.01f);
    EXPECT_EQ(anim_->getFloat("Attacking"), 0.0f) << "written by the clips every update";

    anim_->setTrigger("Punch");
    // -1 marks that no frame of the fade into Jab has been seen yet; curve values here lie between
    // 0 and 1, so it can't be mistaken for one.
    float fadeIn = -1;
    bool sawTop = false;
    // 40 steps of 0.01 s cover 0.4 s, which is where Jab's exit time lies (0.8 of 0.5 s).
    for (int i = 0; i < 40; ++i) {
        anim_->update(0.01f);
        const float v = anim_->getFloat("Attacking");
        if (anim_->isInTransition() && anim_->nextState().isName("Jab") && fadeIn < 0) fadeIn = v;
        const double t = anim_->currentState().normalizedTime;
        // Looks only at frames where Jab plays alone and its curve is on the plateau; a fade would
        // scale the value below 1.
        if (!anim_->isInTransition() && anim_->currentState().isName("Jab") && t >= 0.2 && t <= 0.8) {
            EXPECT_EQ(v, 1.0f) << "at " << t;
            sawTop = true;
        }
    }
    // Fails also when no fade into Jab was seen, because the marker is still -1 then.
    EXPECT_GE(fadeIn, 0.0f);
    EXPECT_LT(fadeIn, 1.0f);
    EXPECT_TRUE(sawTop);
}

TEST_F(CurveParameters, BlendsThroughTheCrossFade) {
    // Starts Jab at 0.25 s, past the 0.1 s ramp, so its curves are constant for the rest of the
    // test.
    anim_->play("Jab", 0.5);
    // A zero-length update refreshes the driven parameters without moving playback.
    anim_->update(0.0f);
    EXPECT_EQ(anim_->getFloat("Attacking"), 1.0f);
    EXPECT_EQ(anim_->getFloat("Busy"), 1.0f);
    while (!anim_->isInTransition()) anim_->update(0.01f);
    int fadingFrames = 0;
    while (anim_->isInTransition()) {
        const float w = anim_->transitionWeight();
        // Jab holds its end values (1 and 1); Guard has Busy 0.25 and no Attacking.
        EXPECT_NEAR(anim_->getFloat("Attacking"), 1 - w, 1e-5f);
        // At w = 0.5, for example, Busy is 0.5 + 0.125 = 0.625 while Attacking is 0.5.
        EXPECT_NEAR(anim_->getFloat("Busy"), (1 - w) * 1.0f + w * 0.25f, 1e-5f);
        anim_->update(0.01f);
        ++fadingFrames;
    }
    // The fade lasts 0.2 s, about 20 steps of 0.01 s; this makes sure the loop above checked a
    // real range of weights.
    EXPECT_GT(fadingFrames, 10);
    EXPECT_TRUE(anim_->currentState().isName("Guard"));
    EXPECT_EQ(anim_->getFloat("Attacking"), 0.0f) << "exactly 0 once the attack is gone";
    EXPECT_EQ(anim_->getFloat("Busy"), 0.25f);
}

}  // namespace
}  // namespace rh::anim
