// The covering guard ("Block") keeps the two forearms apart: held in front
// of the face they must shield it side by side, never pass through each
// other, on every build of fighter on the roster.
#include <algorithm>

#include "ShippedAnimation.h"

namespace rh::anim::testing {
namespace {

// Closest distance between segments [p0,p1] and [q0,q1].
float segmentDistance(glm::vec3 p0, glm::vec3 p1, glm::vec3 q0, glm::vec3 q1) {
    const glm::vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    const float c = glm::dot(d1, r), b = glm::dot(d1, d2), denom = a * e - b * b;
    float s = denom > 1e-9f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
    float t = (b * s + f) / e;
    if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
    } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
    }
    return glm::length((p0 + d1 * s) - (q0 + d2 * t));
}

// The forearms' closest approach over the whole clip, sampled at 60 Hz, on
// a skeleton of the given build. Each forearm runs from the elbow joint to
// the wrist (the hand joint), where the glove's cuff begins.
float closestForearms(const Clip& c, const BodyProportions& body) {
    const Skeleton skeleton = makeHumanSkeleton(body);
    float closest = 1e9f;
    for (float t = 0.0f; t <= c.length + 1e-4f; t += kFrame) {
        Pose p = bindPose(skeleton);
        for (int b = 0; b < kBoneCount; ++b)
            if (!c.bones[b].empty()) p.local[b] = c.sampleBone(b, t);
        if (!c.hips.empty()) p.hips = c.sampleHips(t);
        std::array<glm::mat4, kBoneCount> model;
        computeModelSpace(skeleton, p, model);
        auto at = [&](Bone b) { return glm::vec3(model[boneIndex(b)][3]); };
        closest = std::min(closest, segmentDistance(at(Bone::ForearmL), at(Bone::HandL), at(Bone::ForearmR),
                                                    at(Bone::HandR)));
    }
    return closest;
}

const Clip& stateClip(const char* state) {
    const Shipped& s = Shipped::get();
    if (!s.fighter) throw std::runtime_error(s.error);
    const int i = s.fighter->stateIndex(state);
    if (i < 0) throw std::runtime_error(std::string("no state ") + state);
    return *s.fighter->states[static_cast<std::size_t>(i)].motions.front().clip;
}

// The mannequin's forearm is 4.6 cm thick in radius at the elbow (thicker
// limbs scale it), so two forearms whose axes come within twice that touch.
float forearmsTouchAt(const BodyProportions& body) { return 2.0f * 0.046f * body.limbThickness; }

TEST(GuardPose, ForearmsStayApartOnEveryBuild) {
    // The covering guard held by "Block", and the open guard it rises from.
    const Clip* clips[] = {&stateClip("Block"), Shipped::get().clips.get("guard").get()};
    // The prefab's build and the extremes of the shipped roster.
    const BodyProportions builds[] = {
        {1.80f, 1.00f, 1.00f, 1.0f}, {1.72f, 0.95f, 1.07f, 1.0f}, {1.92f, 0.95f, 1.07f, 1.0f},
        {1.72f, 1.07f, 0.95f, 1.0f}, {1.92f, 1.07f, 1.07f, 1.0f},
    };
    for (const Clip* c : clips) {
        ASSERT_NE(c, nullptr);
        for (const BodyProportions& b : builds) {
            const float gap = closestForearms(*c, b);
            // A little air between the arms, not a touch.
            EXPECT_GT(gap, forearmsTouchAt(b) + 0.02f) << c->name << ": height " << b.height << " shoulders "
                                                       << b.shoulderWidth << " limbs " << b.limbThickness;
        }
    }
}

TEST(GuardPose, DistanceIsMeasuredBetweenTheSegments) {
    struct Case {
        glm::vec3 p0, p1, q0, q1;
        float distance;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, 1.0f},               // parallel
        {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0.1f}, {0, 1, 0.1f}, 0.1f},       // crossing, 0.1 over
        {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, 0.0f},             // crossing through
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 1.0f},               // end to end
        {{0, 0, 0}, {1, 0, 0}, {1.5f, -1, 0.0f}, {1.5f, 1, 0.0f}, 0.5f},  // beyond the end
    };
    for (const Case& k : cases) EXPECT_NEAR(segmentDistance(k.p0, k.p1, k.q0, k.q1), k.distance, 1e-5f);
}

}  // namespace
}  // namespace rh::anim::testing
