/*
 * Checks blending at two levels: first the bare weight functions for one and two dimensions, then
 * whole blend states played by an Animator. The fixture fills a clip library, parses a controller
 * that names those clips, and builds the animator from the result, in that order. Each later case
 * sets parameters, calls update and reads the pose, events or root motion that the weights should
 * give.
 */
#include <numeric>

#include "../RowName.h"
#include "AnimFixtures.h"
#include "platform/anim/BlendWeights.h"

namespace rh::anim {
namespace {

using test::angleAboutX;
using test::emptyLibrary;
using test::poseClip;

struct Blend1DCase {
    float x;
    std::vector<float> weights;
};
// gtest finds this by the argument's type, so it must stay in the type's namespace. The sign is
// spelled out: -5 prints as x_minus_5.
void PrintTo(const Blend1DCase& c, std::ostream* os) {
    *os << "x_" << (c.x < 0 ? "minus_" : "") << (c.x < 0 ? -c.x : c.x);
}

class Blend1D : public ::testing::TestWithParam<Blend1DCase> {};

TEST_P(Blend1D, LinearBetweenNeighboursClampedAtTheEnds) {
    const std::vector<float> thresholds = {-1, 0, 2};
    // Starts at -1, a value no weight may have, so an entry the function leaves unwritten fails
    // the check.
    std::vector<float> w(3, -1);
    blend1DWeights(thresholds, GetParam().x, w);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(w[i], GetParam().weights[i], 1e-6f) << i;
}

// An input of 1.5 lies three quarters of the way from threshold 0 to 2, which gives 0.25 and 0.75.
// Inputs of -5 and 9 lie outside the range and give the nearest end everything.
INSTANTIATE_TEST_SUITE_P(Cases, Blend1D,
                         ::testing::Values(Blend1DCase{-5, {1, 0, 0}}, Blend1DCase{-1, {1, 0, 0}},
                                           Blend1DCase{-0.25f, {0.25f, 0.75f, 0}}, Blend1DCase{0, {0, 1, 0}},
                                           Blend1DCase{1.5f, {0, 0.25f, 0.75f}}, Blend1DCase{2, {0, 0, 1}},
                                           Blend1DCase{9, {0, 0, 1}}),
                         ::rh::test::RowName{});

// The cases below rely on this order: centre, up, down, right, left.
const std::vector<glm::vec2> kCross = {{0, 0}, {0, 1}, {0, -1}, {1, 0}, {-1, 0}};

TEST(Blend2D, ChildAtTheInputTakesAllTheWeight) {
    for (std::size_t c = 0; c < kCross.size(); ++c) {
        std::vector<float> w(kCross.size());
        blend2DWeights(kCross, kCross[c], w);
        for (std::size_t i = 0; i < w.size(); ++i) EXPECT_EQ(w[i], i == c ? 1.0f : 0.0f) << c << " " << i;
    }
}

TEST(Blend2D, BetweenTwoChildrenSplitsLinearly) {
    std::vector<float> w(kCross.size());
    blend2DWeights(kCross, {0, 0.25f}, w);
    // The input is a quarter of the way from the centre to the upper child.
    EXPECT_NEAR(w[0], 0.75f, 1e-5f);
    EXPECT_NEAR(w[1], 0.25f, 1e-5f);
    EXPECT_NEAR(w[2] + w[3] + w[4], 0.0f, 1e-5f);
}

TEST(Blend2D, WeightsArePositiveAndSumToOneEverywhere) {
    std::vector<float> w(kCross.size());
    // Goes past the children, which end at 1, to cover inputs outside them too. The step is exact
    // in binary, so the loop does reach 1.5.
    for (float x = -1.5f; x <= 1.5f; x += 0.125f)
        for (float y = -1.5f; y <= 1.5f; y += 0.125f) {
            blend2DWeights(kCross, {x, y}, w);
            for (float v : w) EXPECT_GE(v, 0.0f);
            EXPECT_NEAR(std::accumulate(w.begin(), w.end(), 0.0f), 1.0f, 1e-5f) << x << "," << y;
        }
    // Diagonal input shares between the two neighbouring axes.
    blend2DWeights(kCross, {0.5f, 0.5f}, w);
    EXPECT_NEAR(w[1], w[3], 1e-5f);
    // Equal weights alone would also pass if both were zero, with the centre taking all.
    EXPECT_GT(w[1], 0.2f);
}

class BlendStates : public ::testing::Test {
protected:
    void SetUp() override {
        // The clips have to be in the library before the controller is parsed, since its children
        // refer to them by name.
        clips_.add(poseClip("still", 1.0f, true, "upperarm_l", 0));
        clips_.add(
            poseClip("raised", 2.0f, true, "upperarm_l", -90, R"(, "events": [{"t": 0.2, "fn": "Raised"}])"));
        clips_.add(poseClip("fwd", 1.0f, true, "thigh_l", -60,
                            R"(, "root": [{"t": 0, "pos": [0, 0, 0]}, {"t": 1, "pos": [0, 0, 1]}])"));
        clips_.add(poseClip("back", 1.0f, true, "thigh_l", 40,
                            R"(, "root": [{"t": 0, "pos": [0, 0, 0]}, {"t": 1, "pos": [0, 0, -1]}])"));
        // Arm comes first and no default is named, so the animator starts in it. Its children are
        // listed with the higher threshold first, so correct blending must not depend on the order
        // in the file.
        def_ = test::controllerFromJson(R"({
          "parameters": [{"name": "Style", "type": "float"}, {"name": "X", "type": "float"},
                         {"name": "Y", "type": "float"}],
          "states": [
            {"name": "Arm", "blend1d": {"param": "Style", "children": [
                {"clip": "raised", "threshold": 1}, {"clip": "still", "threshold": 0}]}},
            {"name": "Move", "blend2d": {"x": "X", "y": "Y", "children": [
                {"clip": "still", "pos": [0, 0]}, {"clip": "fwd", "pos": [0, 1]},
                {"clip": "back", "pos": [0, -1]}]}}]})",
                                        clips_);
        ASSERT_NE(def_, nullptr);
        anim_ = std::make_unique<Animator>(def_, makeHumanSkeleton({}));
    }

    ClipLibrary clips_ = emptyLibrary();
    std::shared_ptr<const ControllerDef> def_;
    std::unique_ptr<Animator> anim_;
};

TEST_F(BlendStates, OneDimensionalBlendsPoseAndSharesTime) {
    anim_->setFloat("Style", 0.5f);
    // 0.75 s of the blended length of 1.5 s is half a cycle.
    anim_->update(0.75f);
    EXPECT_NEAR(angleAboutX(anim_->pose().local[boneIndex(Bone::UpperArmL)]), -45.0f, 0.01f);
    // Shared normalized time over the weighted length 0.5 * 1 + 0.5 * 2.
    EXPECT_NEAR(anim_->currentState().length, 1.5f, 1e-5f);
    EXPECT_NEAR(anim_->currentState().normalizedTime, 0.5, 1e-5);
    anim_->setFloat("Style", 1.0f);
    // A zero step moves no time but still evaluates the pose with the new parameter.
    anim_->update(0.0f);
    EXPECT_NEAR(angleAboutX(anim_->pose().local[boneIndex(Bone::UpperArmL)]), -90.0f, 0.01f);
}

TEST_F(BlendStates, EventsComeFromTheHeaviestChild) {
    // The blended length is 0.6 * 1 + 0.4 * 2 = 1.4 s, so the event at 0.2 of 2 s falls due after
    // 0.14 s. The second played here passes it, and only the weight keeps it silent.
    anim_->setFloat("Style", 0.4f);  // "still" heavier: no events
    for (int i = 0; i < 20; ++i) {
        anim_->update(0.05f);
        EXPECT_TRUE(anim_->events().empty());
    }
    anim_->play("Arm");
    anim_->setFloat("Style", 0.6f);
    int raised = 0;
    // The length is now 1.6 s, so this second covers 0.625 of a cycle and can pass the event at
    // most once.
    for (int i = 0; i < 20; ++i) {
        anim_->update(0.05f);
        raised += static_cast<int>(anim_->events().size());
    }
    EXPECT_EQ(raised, 1);
}

TEST_F(BlendStates, TwoDimensionalBlendMixesPoseAndRootMotion) {
    anim_->play("Move");
    anim_->setFloat("Y", 1.0f);
    anim_->update(0.5f);
    EXPECT_NEAR(angleAboutX(anim_->pose().local[boneIndex(Bone::ThighL)]), -60.0f, 0.01f);
    EXPECT_NEAR(anim_->rootMotion().translation.z, 0.5f, 1e-5f);
    // Half "still" and half "back" gives 20 degrees and half of back's -0.5 over this step. Root
    // motion belongs to the last update alone; a running total would read 0.25.
    anim_->setFloat("Y", -0.5f);
    anim_->update(0.5f);
    EXPECT_NEAR(angleAboutX(anim_->pose().local[boneIndex(Bone::ThighL)]), 20.0f, 0.5f);
    EXPECT_NEAR(anim_->rootMotion().translation.z, -0.25f, 1e-5f);
}

}  // namespace
}  // namespace rh::anim
