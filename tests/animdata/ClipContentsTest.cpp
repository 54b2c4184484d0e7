// What each fighter clip must carry for the fight code: attack curves and
// blow events, reaction "Busy" curves and pain sounds, locomotion speeds.
#include "ShippedAnimation.h"

#include <algorithm>

namespace rh::anim::testing {
namespace {

const Clip& clipOf(const char* state) {
    const Shipped& s = Shipped::get();
    if (!s.fighter) throw std::runtime_error(s.error);
    const int i = s.fighter->stateIndex(state);
    if (i < 0) throw std::runtime_error(std::string("no state ") + state);
    return *s.fighter->states[static_cast<std::size_t>(i)].motions.front().clip;
}

const FloatCurve* curve(const Clip& c, const char* name) {
    const int i = c.curveIndex(name);
    return i < 0 ? nullptr : &c.curves[static_cast<std::size_t>(i)];
}

struct AttackCase {
    const char* state;
    const char* windUpSound;
    float minDamage, maxDamage;
};

class AttackClip : public ::testing::TestWithParam<AttackCase> {};

TEST_P(AttackClip, AttackingRisesToExactlyOneAndBackToZero) {
    const Clip& c = clipOf(GetParam().state);
    const FloatCurve* a = curve(c, "Attacking");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->values.front(), 0.0f);
    EXPECT_EQ(a->values.back(), 0.0f);
    EXPECT_EQ(c.sampleCurve(c.curveIndex("Attacking"), 0.0f), 0.0f);
    EXPECT_EQ(c.sampleCurve(c.curveIndex("Attacking"), c.length), 0.0f);
    // A flat top: two keys at exactly 1, and the curve exactly 1 between them.
    const auto first = std::find(a->values.begin(), a->values.end(), 1.0f);
    ASSERT_NE(first, a->values.end());
    const auto i = static_cast<std::size_t>(first - a->values.begin());
    ASSERT_LT(i + 1, a->values.size());
    EXPECT_EQ(a->values[i + 1], 1.0f);
    const float mid = (a->times[i] + a->times[i + 1]) * 0.5f;
    EXPECT_EQ(c.sampleCurve(c.curveIndex("Attacking"), mid), 1.0f);
    EXPECT_TRUE(std::all_of(a->values.begin(), a->values.end(), [](float v) { return v >= 0 && v <= 1; }));
}

TEST_P(AttackClip, SoundThenDamageThenImpact) {
    const AttackCase& p = GetParam();
    const Clip& c = clipOf(p.state);
    std::vector<std::string> order;
    float damage = -1;
    int hitId = -1;
    float impact = -1;
    for (const AnimEvent& e : c.events) {
        order.push_back(e.function);
        if (e.function == "SetDamage") damage = e.floatArgument(-1);
        if (e.function == "HitReact") {
            hitId = e.intArgument(-1);
            impact = e.time;
            EXPECT_TRUE(std::holds_alternative<int>(e.argument)) << "HitReact takes an int";
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{p.windUpSound, "SetDamage", "HitReact"}));
    EXPECT_GE(damage, p.minDamage);
    EXPECT_LE(damage, p.maxDamage);
    EXPECT_GE(hitId, 0);
    EXPECT_LE(hitId, 2);
    // The blow lands while the attack is live, so the struck fighter sees it.
    EXPECT_EQ(c.sampleCurve(c.curveIndex("Attacking"), impact), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Fighter, AttackClip,
    ::testing::Values(AttackCase{"Jab", "SwishSFX", 2, 3}, AttackCase{"Cross", "SwishSFX", 4, 6},
                      AttackCase{"LeadHook", "SwishSFX", 2, 3}, AttackCase{"RearHook", "SwishSFX", 4, 6},
                      AttackCase{"Uppercut", "SwishSFX", 4, 6}, AttackCase{"FrontKick", "SwashSFX", 5, 9},
                      AttackCase{"LowKick", "SwashSFX", 5, 9}, AttackCase{"BodyKick", "SwashSFX", 5, 9},
                      AttackCase{"HighKick", "SwashSFX", 5, 9}, AttackCase{"SpinningBackKick", "SwashSFX", 5, 9}),
    [](const ::testing::TestParamInfo<AttackCase>& i) { return std::string(i.param.state); });

struct BusyCase {
    const char* state;
    const char* sound;  // expected sound event, or nullptr
};

class BusyClip : public ::testing::TestWithParam<BusyCase> {};

TEST_P(BusyClip, BusyHoldsThroughTheReaction) {
    const Clip& c = clipOf(GetParam().state);
    const int b = c.curveIndex("Busy");
    ASSERT_GE(b, 0);
    for (int k = 0; k <= 16; ++k) {
        const float t = c.length * 0.8f * static_cast<float>(k) / 16.0f;
        EXPECT_GT(c.sampleCurve(b, t), 0.0f) << "at " << t << " s";
    }
    if (GetParam().sound) {
        const bool has = std::any_of(c.events.begin(), c.events.end(),
                                     [&](const AnimEvent& e) { return e.function == GetParam().sound; });
        EXPECT_TRUE(has) << "no " << GetParam().sound;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fighter, BusyClip,
    ::testing::Values(BusyCase{"HitHeadLeft", "PainSFX1"}, BusyCase{"HitHeadRight", "PainSFX2"},
                      BusyCase{"HitBody", "PainSFX3"}, BusyCase{"HitHeavy", "PainSFX1"}, BusyCase{"Fall", nullptr},
                      BusyCase{"GetUpSupine", "GetUpSFX"}, BusyCase{"GetUpProne", "GetUpSFX"}),
    [](const ::testing::TestParamInfo<BusyCase>& i) { return std::string(i.param.state); });

TEST(ReactionClips, GetUpsEndFreeToAct) {
    for (const char* s : {"GetUpSupine", "GetUpProne", "HitHeadLeft", "HitHeadRight", "HitBody"}) {
        const Clip& c = clipOf(s);
        EXPECT_EQ(c.sampleCurve(c.curveIndex("Busy"), c.length), 0.0f) << s;
    }
}

TEST(LocomotionClips, RootSpeedsMatchTheWalkingPace) {
    struct Case {
        const char* clip;
        glm::vec3 velocity;  // metres per second in the fighter's frame
    };
    const Case cases[] = {{"walk_fwd", {0, 0, 1.2f}}, {"walk_back", {0, 0, -1.0f}},
                          {"step_left", {0.9f, 0, 0}}, {"step_right", {-0.9f, 0, 0}}};
    ClipLibrary& lib = Shipped::get().clips;
    for (const Case& k : cases) {
        auto c = lib.get(k.clip);
        ASSERT_TRUE(c) << k.clip;
        EXPECT_TRUE(c->loop) << k.clip;
        const glm::vec3 v = c->sampleRoot(c->length).position / c->length;
        const float expected = glm::length(k.velocity);
        EXPECT_NEAR(glm::dot(v, k.velocity) / expected, expected, expected * 0.15f) << k.clip;
        EXPECT_LT(glm::length(v - k.velocity * (glm::dot(v, k.velocity) / (expected * expected))), 0.05f)
            << k.clip << " drifts off its direction";
    }
}

}  // namespace
}  // namespace rh::anim::testing
