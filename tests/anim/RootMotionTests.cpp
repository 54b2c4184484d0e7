/*
 * Checks how movement stored in clips reaches the caller. Root tracks come out as a translation
 * and a yaw for each update, which the caller adds up, and they are scaled by a state's weight
 * during a fade. Hips tracks go into the pose and are scaled to the skeleton's height.
 */
#include "AnimFixtures.h"

namespace rh::anim {
namespace {

using test::clipFromJson;
using test::emptyLibrary;

TEST(RootMotion, AccumulatesAcrossLoopsAndFadesByWeight) {
    ClipLibrary clips = emptyLibrary();
    // One loop moves 0.2 sideways and 1 forward and turns by 90 degrees.
    clips.add(clipFromJson(R"({"name": "walk", "length": 1, "loop": true,
        "root": [{"t": 0, "pos": [0, 0, 0], "yaw": 0}, {"t": 1, "pos": [0.2, 0, 1], "yaw": 90}]})"));
    clips.add(clipFromJson(R"({"name": "stand", "length": 1, "loop": true})"));
    auto def = test::controllerFromJson(R"({
      "parameters": [{"name": "Stop", "type": "trigger"}],
      "states": [{"name": "Walk", "clip": "walk"}, {"name": "Stand", "clip": "stand"}],
      "transitions": [{"from": "Walk", "to": "Stand", "conditions": [{"param": "Stop", "op": "trigger"}],
                       "duration": 0.5}]})",
                                        clips);
    Animator a(def, makeHumanSkeleton({}));
    glm::vec3 moved(0);
    float turned = 0;
    for (int i = 0; i < 6; ++i) {  // 1.5 s in long frames, across a wrap
        a.update(0.25f);
        // The values are steps for the latest update, so they have to be collected after each one.
        moved += a.rootMotion().translation;
        turned += a.rootMotion().yaw;
    }
    // 1.5 loops give 1.5 forward, 0.3 sideways and 135 degrees. The translation is not turned by
    // the yaw gathered so far; otherwise the second loop would head off sideways.
    EXPECT_NEAR(moved.z, 1.5f, 1e-4f);
    EXPECT_NEAR(moved.x, 0.3f, 1e-4f);
    EXPECT_NEAR(glm::degrees(turned), 135.0f, 1e-2f);

    a.setTrigger("Stop");
    // Half of the 0.5 s fade passes in this update, so the walk's 0.25 m step counts as 0.125 m.
    a.update(0.25f);
    ASSERT_TRUE(a.isInTransition());
    EXPECT_NEAR(a.transitionWeight(), 0.5f, 1e-5f);
    EXPECT_NEAR(a.rootMotion().translation.z, 0.5f * 0.25f, 1e-5f) << "the walk contributes half";
    a.update(0.25f);
    EXPECT_NEAR(a.rootMotion().translation.z, 0.0f, 1e-6f) << "fade complete: standing still";
}

TEST(RootMotion, HipsScaleWithTheFightersHeight) {
    ClipLibrary clips = emptyLibrary();
    // Authored for a height of 1.8; a 1.62 skeleton scales it by 0.9, so 0.72 becomes 0.648.
    clips.add(clipFromJson(R"({"name": "crouch", "length": 1, "hips": [{"t": 0, "pos": [0, 0.72, 0.09]}]})"));
    clips.add(clipFromJson(R"({"name": "plain", "length": 1})"));
    auto def = test::controllerFromJson(
        R"({"states": [{"name": "Crouch", "clip": "crouch"}, {"name": "Plain", "clip": "plain"}]})", clips);
    const Skeleton small = makeHumanSkeleton({.height = 1.62f});
    Animator a(def, small);
    a.update(0.1f);
    EXPECT_NEAR(a.pose().hips.y, 0.72f * 0.9f, 1e-5f);
    EXPECT_NEAR(a.pose().hips.z, 0.09f * 0.9f, 1e-5f);
    // The pose is read without an update in between, so play itself has to refresh it.
    a.play("Plain");
    EXPECT_NEAR(a.pose().hips.y, small.bindOffset[boneIndex(Bone::Hips)].y, 1e-6f)
        << "no hips track: the skeleton's bind height";
}

}  // namespace
}  // namespace rh::anim
