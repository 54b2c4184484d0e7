// Each kind of track played frame by frame in game time, with its moments
// checked on the frame before and the frame of their time.
#include <glm/gtc/quaternion.hpp>

#include "../RowName.h"
#include "PlayerFixture.h"
#include "platform/components/Animator.h"
#include "platform/ui/Text.h"

namespace rh::timeline::test {
namespace {

// Equal to the fixture's kStep, so the two must change together. Both are exact in binary: 0.5 -
// kJustBefore is 31/64 with no rounding, and runTo can stop on precisely that frame.
constexpr double kJustBefore = 1.0 / 64.0;  // one frame

TEST_F(PlayerTest, ActivationTrackHoldsTheObjectOnDuringItsClipOnly) {
    GameObject* obj = engine.createObject("Shot");
    obj->setActive(false);
    player->play(parse(R"({"duration": 2, "tracks": [
        {"type": "activation", "targetPath": "Shot", "start": 0.5, "end": 1.0, "after": "leave"}]})"));
    struct Case {
        double time;
        bool active;
    };
    // Times must ascend, because runTo only moves forward. The row at 0.0 runs no frame at all, so
    // it checks the state that play() itself left behind.
    for (const Case& c : std::vector<Case>{{0.0, false},
                                           {0.5 - kJustBefore, false},
                                           {0.5, true},
                                           {1.0 - kJustBefore, true},
                                           {1.0, false},
                                           {1.5, false}}) {
        runTo(c.time);
        EXPECT_EQ(obj->activeSelf(), c.active) << "at " << c.time;
    }
}

// One row: the "after" word, the object's state before play, where the clip stops, and the state
// expected once the timeline is over.
struct AfterCase {
    const char* after;
    bool activeBefore;
    double clipEnd;  // 2 = the timeline's end
    bool activeAfter;
};
// GoogleTest finds this through the argument's namespace, so it has to stay beside AfterCase. The
// first row prints as revert_from_inactive_clip_to_2.
void PrintTo(const AfterCase& c, std::ostream* os) {
    *os << c.after << (c.activeBefore ? "_from_active" : "_from_inactive") << "_clip_to_" << c.clipEnd;
}

// PlayerTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class AfterEndTest : public PlayerTest, public ::testing::WithParamInterface<AfterCase> {};

TEST_P(AfterEndTest, StateOnceTheTimelineHasEnded) {
    const AfterCase& c = GetParam();
    GameObject* obj = engine.createObject("Shot");
    obj->setActive(c.activeBefore);
    // The JSON is stitched around the row's values. std::to_string gives 2.000000 for a clipEnd of
    // 2, which is still a valid JSON number.
    player->play(parse(std::string(R"({"duration": 2, "tracks": [{"type": "activation", "targetPath": "Shot",
        "start": 0.25, "end": )") +
                       std::to_string(c.clipEnd) + R"(, "after": ")" + c.after + R"("}]})"));
    runTo(2.0 - kJustBefore);
    ASSERT_TRUE(player->isPlaying());
    // One frame before the end, a clip to 2 still holds the object on, while a clip to 1 has
    // already switched it off. The "after" word must not have acted yet.
    EXPECT_EQ(obj->activeSelf(), c.clipEnd == 2.0) << "the clip's own state up to the last frame";
    runToEnd();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->time(), 2.0);
    EXPECT_EQ(obj->activeSelf(), c.activeAfter);
}

// In the revert, active and inactive rows the expected state is the opposite of what the clip
// shows on the last frame, so they pass only if the end of the timeline acts. The two leave rows
// expect that last state kept: on for a clip to 2, off for a clip to 1.
INSTANTIATE_TEST_SUITE_P(
    Activation, AfterEndTest,
    ::testing::Values(AfterCase{"revert", false, 2.0, false}, AfterCase{"revert", true, 1.0, true},
                      AfterCase{"active", false, 1.0, true}, AfterCase{"inactive", true, 2.0, false},
                      AfterCase{"leave", false, 2.0, true}, AfterCase{"leave", true, 1.0, false}),
    ::rh::test::RowName{});

TEST_F(PlayerTest, TransformTrackMovesLinearlyOrEasesBetweenKeys) {
    struct Case {
        const char* interpolation;
        double time;
        float x;
        float yawDegrees;
    };
    // Keys at 0 (x 0, yaw 0) and 1 (x 4, yaw 90); held after the last key.
    const std::vector<Case> cases = {
        {"linear", 0.25, 1.0f, 22.5f}, {"linear", 0.5, 2.0f, 45.0f},       {"linear", 1.0, 4.0f, 90.0f},
        {"linear", 1.5, 4.0f, 90.0f},  {"smooth", 0.25, 0.625f, 14.0625f}, {"smooth", 0.5, 2.0f, 45.0f},
        {"smooth", 1.0, 4.0f, 90.0f},
    };
    for (const Case& c : cases) {
        // Each case needs its own name, since the track finds its target by path and the objects
        // of earlier cases remain in the scene.
        GameObject* cam = engine.createObject(std::string("Cam_") + c.interpolation + std::to_string(c.time));
        player->play(
            parse(std::string(R"({"duration": 2, "tracks": [{"type": "transform", "targetPath": ")") +
                  cam->name() + R"(", "interpolation": ")" + c.interpolation + R"(", "keys": [
            {"time": 0, "position": [0, 1, 0], "rotation": [0, 0, 0]},
            {"time": 1, "position": [4, 1, 0], "rotation": [0, 90, 0]}]}]})"));
        // Each play() starts again from time 0, so unlike the activation cases these times need
        // not ascend from one case to the next.
        runTo(c.time);
        EXPECT_NEAR(cam->transform().localPosition.x, c.x, 1e-4f) << c.interpolation << " at " << c.time;
        EXPECT_NEAR(cam->transform().localPosition.y, 1.0f, 1e-5f);
        // Yaw is read from where the rotation sends +Z: at 45 degrees x and z are equal and atan2
        // gives 45. This avoids comparing quaternion components, whose signs may differ for the
        // same rotation.
        const glm::vec3 fwd = cam->transform().localRotation * glm::vec3(0, 0, 1);
        EXPECT_NEAR(glm::degrees(std::atan2(fwd.x, fwd.z)), c.yawDegrees, 0.01f)
            << c.interpolation << " at " << c.time;
    }
}

TEST_F(PlayerTest, TransformKeyRotationReadsLikeASceneFileRotation) {
    GameObject* cam = engine.createObject("Cam");
    player->play(parse(R"({"duration": 1, "tracks": [{"type": "transform", "targetPath": "Cam", "keys": [
        {"time": 0, "rotation": [12, -135, 30]}]}]})"));
    // No frame is run before this check: play() has already applied the key at time 0.
    const glm::quat scene = detail::quatFromJson(nlohmann::json::array({12, -135, 30}));
    // q and -q are the same rotation, so the dot product of two matching unit quaternions may be 1
    // or -1; hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(cam->transform().localRotation, scene)), 1.0f, 1e-6f);
}

TEST_F(PlayerTest, AnimationTrackPlaysTheStateAtItsTime) {
    GameObject* bars = engine.createObject("Bars");
    bars->setActive(false);  // wakes once its controller is named
    auto* anim = bars->addComponent<Animator>();
    anim->controller = "cinematic_bars";
    bars->setActive(true);
    ASSERT_TRUE(anim->ready());
    player->play(parse(R"({"duration": 2, "tracks": [
        {"type": "animation", "targetPath": "Bars", "time": 0.5, "state": "CinematicBarsIn"},
        {"type": "animation", "targetPath": "Bars", "time": 1.5, "state": "CinematicBarsOut"}]})"));
    // Before the first moment the controller is still in its own starting state, which shows that
    // play() alone triggers nothing here.
    runTo(0.5 - kJustBefore);
    EXPECT_TRUE(anim->currentStateIs("Hidden"));
    runTo(0.5);
    EXPECT_TRUE(anim->currentStateIs("CinematicBarsIn"));
    runTo(1.5 - kJustBefore);
    EXPECT_TRUE(anim->currentStateIs("CinematicBarsIn"));
    runTo(1.5);
    EXPECT_TRUE(anim->currentStateIs("CinematicBarsOut"));
}

TEST_F(PlayerTest, AudioTrackPlaysTheClipOnceAtTheTargetsPlace) {
    GameObject* corner = engine.createObject("Corner");
    corner->transform().localPosition = {1, 2, 3};
    player->play(parse(R"({"duration": 2, "tracks": [
        {"type": "audio", "targetPath": "Corner", "time": 0.5, "clip": "bell", "volume": 0.6}]})"));
    runTo(0.5 - kJustBefore);
    EXPECT_TRUE(audio.oneShots().empty());
    runTo(0.5);
    // Asserted rather than expected, because the lines below index the first entry.
    ASSERT_EQ(audio.oneShots().size(), 1u);
    EXPECT_EQ(audio.oneShots()[0].position, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(audio.oneShots()[0].volume, 0.6f);
    const audio::ClipInfo* info = audio.clipInfo(audio.oneShots()[0].clip);
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->name.find("bell"), std::string::npos) << info->name;
    // Playing on to the end shows that the moment is not fired again on later frames.
    runToEnd();
    EXPECT_EQ(audio.oneShots().size(), 1u);
}

TEST_F(PlayerTest, SubtitleTrackWritesEachLineDuringItsSpanAndClearsIt) {
    GameObject* holder = engine.createObject("Subtitles");
    // The label sits on a child while the track names the parent, so the track has to find the
    // text below its target.
    auto* label = engine.createObject("Line", holder)->addComponent<ui::Text>();
    label->text = "untouched";
    player->play(
        parse(R"({"duration": 2, "tracks": [{"type": "subtitle", "targetPath": "Subtitles", "lines": [
        {"start": 0.5, "end": 1.0, "text": "Tonight..."},
        {"start": 1.0, "end": 1.5, "text": "...one winner."},
        {"start": 1.75, "end": 2.0, "text": "Fight!"}]}]})"));
    struct Case {
        double time;
        const char* text;
    };
    // "untouched" shows that nothing is written before the first line starts. At 1.0, where one
    // line ends and the next begins, the new text must win over the clearing; the gap from 1.5 to
    // 1.75 is empty.
    for (const Case& c : std::vector<Case>{{0.5 - kJustBefore, "untouched"},
                                           {0.5, "Tonight..."},
                                           {1.0 - kJustBefore, "Tonight..."},
                                           {1.0, "...one winner."},
                                           {1.5 - kJustBefore, "...one winner."},
                                           {1.5, ""},
                                           {1.75, "Fight!"},
                                           {2.0 - kJustBefore, "Fight!"}}) {
        runTo(c.time);
        EXPECT_EQ(label->text, c.text) << "at " << c.time;
    }
    runToEnd();
    EXPECT_EQ(label->text, "") << "a line that runs to the end is cleared by the end";
}

TEST_F(PlayerTest, SignalTrackCallsTheMethodOnceWithItsArgument) {
    auto* probe = engine.createObject("Probe")->addComponent<SignalProbe>();
    // Only the second signal names its component; the others give just the method and leave the
    // component to be found on the target.
    player->play(parse(R"({"duration": 2, "tracks": [
        {"type": "signal", "targetPath": "Probe", "time": 0.5, "method": "Ping"},
        {"type": "signal", "targetPath": "Probe", "component": "SignalProbe", "time": 0.0, "method": "Note", "string": "first"},
        {"type": "signal", "targetPath": "Probe", "time": 2.0, "method": "Note", "string": "at the end"}]})"));
    // runTo(0.0) would run no frame, so one is run explicitly.
    frames(1);
    EXPECT_EQ(probe->notes, std::vector<std::string>{"first"}) << "a moment at 0 happens on the first frame";
    runTo(0.5 - kJustBefore);
    EXPECT_EQ(probe->pings, 0);
    runTo(0.5);
    EXPECT_EQ(probe->pings, 1);
    runToEnd();
    EXPECT_EQ(probe->pings, 1);
    // The signal at 2.0 falls on the very time the timeline ends, so it must be fired before
    // playing stops, and once only.
    EXPECT_EQ(probe->notes, (std::vector<std::string>{"first", "at the end"}));
}

TEST_F(PlayerTest, PlayingAnotherAssetEndsTheRunningOneFirst) {
    GameObject* first = engine.createObject("First");
    GameObject* second = engine.createObject("Second");
    first->setActive(false);
    second->setActive(false);
    auto a = parse(R"({"duration": 4, "tracks": [
        {"type": "activation", "targetPath": "First", "start": 0, "end": 4, "after": "revert"}]})");
    auto b = parse(R"({"duration": 2, "tracks": [
        {"type": "activation", "targetPath": "Second", "start": 0, "end": 2, "after": "inactive"}]})");
    player->play(a);
    runTo(1.0);
    ASSERT_TRUE(first->activeSelf());
    // No frame is run after this call, so the checks below see what play() does by itself: it ends
    // the first asset at 1.0 of its 4 seconds, restores that object to off, and applies the second
    // asset at time 0.
    player->play(b);
    EXPECT_FALSE(first->activeSelf()) << "the first asset's after-end state";
    EXPECT_TRUE(second->activeSelf());
    EXPECT_DOUBLE_EQ(player->time(), 0.0);
    EXPECT_DOUBLE_EQ(player->duration(), 2.0);
}

}  // namespace
}  // namespace rh::timeline::test
