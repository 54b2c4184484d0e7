// A hundred controllers run every frame: updating, posing, IK and skinning
// must not touch the heap once the animator exists.
#include "AllocationCounter.h"
#include "AnimFixtures.h"
#include "platform/anim/Ik.h"

namespace rh::anim {
namespace {

// Counts heap allocations over 600 frames of a controller that uses both kinds of blend, root
// motion, curves, events, triggers and fades. Everything that may allocate, such as loading clips
// and building the animator, happens before counting starts.
TEST(HotPath, UpdatePoseIkAndSkinningDoNotAllocate) {
    ClipLibrary clips = test::emptyLibrary();
    const std::string events =
        R"(, "events": [{"t": 0.05, "fn": "SwishSFX"}, {"t": 0.1, "fn": "Say", "string": "a long argument string"}],
        "curves": {"Attacking": [{"t": 0, "v": 0}, {"t": 0.1, "v": 1}]})";
    clips.add(test::poseClip("guard", 1, true, "chest", 5));
    clips.add(test::poseClip("fwd", 0.8f, true, "thigh_l", -30,
                             R"(, "root": [{"t": 0, "pos": [0,0,0]}, {"t": 0.8, "pos": [0,0,0.5]}])"));
    clips.add(test::poseClip("back", 0.8f, true, "thigh_r", -30));
    clips.add(test::poseClip("jab", 0.3f, false, "upperarm_l", -90, events));
    clips.add(test::poseClip("cross", 0.3f, false, "upperarm_r", -90, events));
    auto def = test::controllerFromJson(R"({
      "parameters": [{"name": "X", "type": "float"}, {"name": "Y", "type": "float"},
                     {"name": "Style", "type": "float"}, {"name": "Attacking", "type": "float"},
                     {"name": "Punch", "type": "trigger"}],
      "states": [
        {"name": "Locomotion", "blend2d": {"x": "X", "y": "Y", "children": [
          {"clip": "guard", "pos": [0, 0]}, {"clip": "fwd", "pos": [0, 1]}, {"clip": "back", "pos": [0, -1]}]}},
        {"name": "Punch", "blend1d": {"param": "Style", "children": [
          {"clip": "jab", "threshold": 0}, {"clip": "cross", "threshold": 1}]}}],
      "transitions": [
        {"from": "*", "to": "Punch", "conditions": [{"param": "Punch", "op": "trigger"}], "duration": 0.05},
        {"from": "Punch", "to": "Locomotion", "exit_time": 0.9, "duration": 0.1}]})",
                                        clips);
    const Skeleton skeleton = makeHumanSkeleton({});
    Animator a(def, skeleton);
    // Parameters are looked up by name once, and the loop then goes through the index setters.
    const int x = a.parameterIndex("X"), y = a.parameterIndex("Y"), style = a.parameterIndex("Style"),
              punch = a.parameterIndex("Punch");
    Pose pose;
    // Fixed-size arrays on the stack, reused each frame, so the test itself adds no allocations.
    std::array<glm::mat4, kBoneCount> model, skin;
    IkGoals goals;
    goals.hands[0] = {glm::vec3(0.2f, 1.4f, 0.5f), glm::quat(1, 0, 0, 0), 1, 0.5f};
    goals.look = {glm::vec3(0, 1.7f, 2), 1};

    // Proves the counter works: three 64-character strings and their vector have to reach the
    // heap. Without this, a counter that is stuck at 0 would let the real check pass.
    test::startCountingAllocations();
    std::vector<std::string> probe(3, std::string(64, 'x'));
    ASSERT_GT(test::stopCountingAllocations(), 0) << "the counter sees allocations";

    std::size_t eventsSeen = 0;
    // The loop holds no expectations, because a failing one would build its message on the heap
    // and be counted.
    test::startCountingAllocations();
    for (int frame = 0; frame < 600; ++frame) {
        a.setFloat(x, std::sin(frame * 0.05f));
        a.setFloat(y, std::cos(frame * 0.03f));
        // Flips between 0 and 1 every 40 frames, in step with the trigger, so the punches
        // alternate: jab at frame 0, cross at 40, jab at 80.
        a.setFloat(style, static_cast<float>(frame / 40 % 2));
        if (frame % 40 == 0) a.setTrigger(punch);
        // Every seventh frame is 0.25 s long, enough to cross a whole 0.05 s fade or most of a
        // punch in one step.
        a.update(frame % 7 == 0 ? 0.25f : 1 / 60.0f);
        eventsSeen += a.events().size();
        // Works on a copy because applyIk changes the pose in place.
        pose = a.pose();
        // The order matters: IK starts from model matrices that match the pose and updates both,
        // and skinning then reads the solved matrices.
        computeModelSpace(skeleton, pose, model);
        applyIk(skeleton, glm::mat4(1), goals, pose, model);
        computeSkinning(skeleton, model, skin);
    }
    EXPECT_EQ(test::stopCountingAllocations(), 0);
    // 15 punches with two events each give up to 30, so more than 20 shows that attacks played for
    // most of the run.
    EXPECT_GT(eventsSeen, 20u) << "the attacks really ran";
}

}  // namespace
}  // namespace rh::anim
