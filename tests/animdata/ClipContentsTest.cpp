// What each fighter clip must carry for the fight code: attack curves and
// blow events, reaction "Busy" curves and pain sounds, locomotion speeds.
#include <algorithm>
#include <filesystem>

#include "../RowName.h"
#include "ShippedAnimation.h"

namespace rh::anim::testing {
namespace {

// Looks the clip up through the controller's state, so the checks apply to what that state plays.
// Only the state's first motion is used. A failed load or an unknown state throws, since a
// reference has no empty value to return.
const Clip& clipOf(const char* state) {
    const Shipped& s = Shipped::get();
    if (!s.fighter) throw std::runtime_error(s.error);
    const int i = s.fighter->stateIndex(state);
    if (i < 0) throw std::runtime_error(std::string("no state ") + state);
    return *s.fighter->states[static_cast<std::size_t>(i)].motions.front().clip;
}

// Returns null if the clip lacks the curve. The pointer leads into the clip's own storage and is
// valid only as long as the clip.
const FloatCurve* curve(const Clip& c, const char* name) {
    const int i = c.curveIndex(name);
    return i < 0 ? nullptr : &c.curves[static_cast<std::size_t>(i)];
}

// Both damage bounds are inclusive.
struct AttackCase {
    const char* state;
    const char* windUpSound;
    float minDamage, maxDamage;
};
void PrintTo(const AttackCase& c, std::ostream* os) { *os << c.state; }

class AttackClip : public ::testing::TestWithParam<AttackCase> {};

// Equality is exact on purpose: the controller tests wait for "Attacking" to be exactly 1 and then
// exactly 0, so a curve that only comes close would fail there. The end values are checked both as
// stored keys and as sampled.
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
    // Guards the read of the next key when the only 1 is the last key.
    ASSERT_LT(i + 1, a->values.size());
    EXPECT_EQ(a->values[i + 1], 1.0f);
    // With values 0, 1, 1, 0 the index is 1, and the sample falls halfway between the second and
    // third keys. Interpolation that sags or bulges between two equal keys would show up here.
    const float mid = (a->times[i] + a->times[i + 1]) * 0.5f;
    EXPECT_EQ(c.sampleCurve(c.curveIndex("Attacking"), mid), 1.0f);
    EXPECT_TRUE(std::all_of(a->values.begin(), a->values.end(), [](float v) { return v >= 0 && v <= 1; }));
}

TEST_P(AttackClip, SoundThenDamageThenImpact) {
    const AttackCase& p = GetParam();
    const Clip& c = clipOf(p.state);
    std::vector<std::string> order;
    // The -1 starting values lie below every accepted range, so a missing event fails the bounds
    // checks as well as the order check.
    float damage = -1;
    int hitId = -1;
    float impact = -1;
    for (const AnimEvent& e : c.events) {
        order.push_back(e.function);
        if (e.function == "SetDamage") damage = e.floatArgument(-1);
        if (e.function == "HitReact") {
            hitId = e.intArgument(-1);
            impact = e.time;
            // Checks the type the argument is stored as: a float 1.0 would fail even though its
            // value is a whole number.
            EXPECT_TRUE(std::holds_alternative<int>(e.argument)) << "HitReact takes an int";
        }
    }
    // Compares the complete list in stored order, so an extra or repeated event fails just as a
    // missing one does.
    EXPECT_EQ(order, (std::vector<std::string>{p.windUpSound, "SetDamage", "HitReact"}));
    EXPECT_GE(damage, p.minDamage);
    EXPECT_LE(damage, p.maxDamage);
    EXPECT_GE(hitId, 0);
    // Ids 0 to 2 select the head and body reactions in the controller tests. Id 3 selects
    // "HitHeavy", which no attack clip may ask for.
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
                      AttackCase{"HighKick", "SwashSFX", 5, 9},
                      AttackCase{"SpinningBackKick", "SwashSFX", 5, 9}),
    [](const ::testing::TestParamInfo<AttackCase>& i) { return std::string(i.param.state); });

struct BusyCase {
    const char* state;
    const char* sound;  // expected sound event, or nullptr
};
void PrintTo(const BusyCase& c, std::ostream* os) { *os << c.state; }

class BusyClip : public ::testing::TestWithParam<BusyCase> {};

TEST_P(BusyClip, BusyHoldsThroughTheReaction) {
    const Clip& c = clipOf(GetParam().state);
    const int b = c.curveIndex("Busy");
    // Stops before a missing curve's negative index is used for sampling.
    ASSERT_GE(b, 0);
    for (int k = 0; k <= 16; ++k) {
        // Seventeen even samples cover the first 80% of the clip; in a 2 s clip they are 0.1 s
        // apart and end at 1.6 s. The last fifth is left unchecked so that the curve can fall to
        // zero.
        const float t = c.length * 0.8f * static_cast<float>(k) / 16.0f;
        EXPECT_GT(c.sampleCurve(b, t), 0.0f) << "at " << t << " s";
    }
    // A null sound means that none is required; it does not forbid one.
    if (GetParam().sound) {
        const bool has = std::any_of(c.events.begin(), c.events.end(),
                                     [&](const AnimEvent& e) { return e.function == GetParam().sound; });
        EXPECT_TRUE(has) << "no " << GetParam().sound;
    }
}

INSTANTIATE_TEST_SUITE_P(Fighter, BusyClip,
                         ::testing::Values(BusyCase{"HitHeadLeft", "PainSFX1"},
                                           BusyCase{"HitHeadRight", "PainSFX2"},
                                           BusyCase{"HitBody", "PainSFX3"}, BusyCase{"HitHeavy", "PainSFX1"},
                                           BusyCase{"Fall", nullptr}, BusyCase{"GetUpSupine", "GetUpSFX"},
                                           BusyCase{"GetUpProne", "GetUpSFX"}),
                         [](const ::testing::TestParamInfo<BusyCase>& i) {
                             return std::string(i.param.state);
                         });

// "HitHeavy" and "Fall" are absent because the fighter goes on from them to the floor and the
// get-up, not straight back to free movement.
TEST(ReactionClips, GetUpsEndFreeToAct) {
    for (const char* s : {"GetUpSupine", "GetUpProne", "HitHeadLeft", "HitHeadRight", "HitBody"}) {
        const Clip& c = clipOf(s);
        EXPECT_EQ(c.sampleCurve(c.curveIndex("Busy"), c.length), 0.0f) << s;
    }
}

// Joint positions of a clip's pose at time t on the reference skeleton.
std::array<glm::vec3, kBoneCount> joints(const Clip& c, float t) {
    // Built once and shared by all calls, so every clip is measured on the same body.
    static const Skeleton skeleton = makeHumanSkeleton(BodyProportions{});
    // Bones without a track keep their bind pose, so a clip that animates only some bones still
    // yields a full pose.
    Pose p = bindPose(skeleton);
    for (int b = 0; b < kBoneCount; ++b)
        if (!c.bones[b].empty()) p.local[b] = c.sampleBone(b, t);
    // Only the hips track is applied. Root travel is left out, so a walking clip is compared in
    // place and can match its own start.
    if (!c.hips.empty()) p.hips = c.sampleHips(t);
    std::array<glm::mat4, kBoneCount> model;
    computeModelSpace(skeleton, p, model);
    std::array<glm::vec3, kBoneCount> out;
    // The fourth column of a model matrix holds the joint's position.
    for (int b = 0; b < kBoneCount; ++b) out[b] = glm::vec3(model[b][3]);
    return out;
}

// Takes the largest gap, not an average, so a single misplaced joint cannot be hidden by the
// others.
float farthestJoint(const std::array<glm::vec3, kBoneCount>& a, const std::array<glm::vec3, kBoneCount>& b) {
    float d = 0;
    for (int i = 0; i < kBoneCount; ++i) d = std::max(d, glm::length(a[i] - b[i]));
    return d;
}

// Cross-fades between fighter clips only look right when they meet in the
// same stance; chained clips must hand over the pose they end in.
TEST(FighterClips, StartAndEndInTheGuard) {
    // A false flag marks an end that is away from the stance: "hit_heavy" finishes on the way
    // down, and the get-ups begin on the floor.
    struct Case {
        const char* clip;
        bool start, end;
    };
    const Case cases[] = {{"jab", true, true},
                          {"cross", true, true},
                          {"lead_hook", true, true},
                          {"rear_hook", true, true},
                          {"uppercut", true, true},
                          {"front_kick", true, true},
                          {"low_kick", true, true},
                          {"body_kick", true, true},
                          {"high_kick", true, true},
                          {"spinning_back_kick", true, true},
                          {"dodge", true, true},
                          {"hit_head_left", true, true},
                          {"hit_head_right", true, true},
                          {"hit_body", true, true},
                          {"hit_heavy", true, false},
                          {"getup_supine", false, true},
                          {"getup_prone", false, true},
                          {"intro_glove_tap", true, true},
                          {"intro_shoulder_roll", true, true},
                          {"walk_fwd", true, true},
                          {"walk_back", true, true},
                          {"step_left", true, true},
                          {"step_right", true, true}};
    // These are clip names in the library, not state names as in clipOf.
    ClipLibrary& lib = Shipped::get().clips;
    auto guard = lib.get("guard");
    ASSERT_TRUE(guard);
    // The first frame of "guard" is the one reference that all the flagged ends are measured
    // against.
    const auto home = joints(*guard, 0);
    for (const Case& k : cases) {
        auto c = lib.get(k.clip);
        ASSERT_TRUE(c) << k.clip;
        if (k.start) {
            // No joint may be 3 cm or more away from the guard.
            EXPECT_LT(farthestJoint(joints(*c, 0), home), 0.03f) << k.clip << " start";
        }
        if (k.end) {
            EXPECT_LT(farthestJoint(joints(*c, c->length), home), 0.03f) << k.clip << " end";
        }
    }
    // Two of the ends exempted above are checked here against their neighbour: "hit_heavy" must
    // finish where "fall" begins, and "fall" where "getup_supine" begins.
    const std::pair<const char*, const char*> chains[] = {{"hit_heavy", "fall"}, {"fall", "getup_supine"}};
    for (const auto& [from, to] : chains) {
        auto a = lib.get(from), b = lib.get(to);
        ASSERT_TRUE(a && b);
        EXPECT_LT(farthestJoint(joints(*a, a->length), joints(*b, 0)), 0.03f) << from << " -> " << to;
    }
}

TEST(LocomotionClips, RootSpeedsMatchTheWalkingPace) {
    struct Case {
        const char* clip;
        glm::vec3 velocity;  // metres per second in the fighter's frame
    };
    const Case cases[] = {{"walk_fwd", {0, 0, 1.2f}},
                          {"walk_back", {0, 0, -1.0f}},
                          {"step_left", {0.9f, 0, 0}},
                          {"step_right", {-0.9f, 0, 0}}};
    ClipLibrary& lib = Shipped::get().clips;
    for (const Case& k : cases) {
        auto c = lib.get(k.clip);
        ASSERT_TRUE(c) << k.clip;
        EXPECT_TRUE(c->loop) << k.clip;
        // Root displacement over the whole clip divided by its length gives the mean velocity, so
        // speed changes within a stride even out.
        const glm::vec3 v = c->sampleRoot(c->length).position / c->length;
        const float expected = glm::length(k.velocity);
        // The dot product over the expected speed is the part of the motion along the wanted
        // direction. For "walk_fwd" it must lie within 0.18 of 1.2. Every case needs a nonzero
        // velocity, as it is the divisor.
        EXPECT_NEAR(glm::dot(v, k.velocity) / expected, expected, expected * 0.15f) << k.clip;
        // Subtracting that part leaves the sideways motion, which must stay below 5 cm per second.
        EXPECT_LT(glm::length(v - k.velocity * (glm::dot(v, k.velocity) / (expected * expected))), 0.05f)
            << k.clip << " drifts off its direction";
    }
}

}  // namespace
}  // namespace rh::anim::testing

namespace rh::anim::testing {
namespace {

// Lists the clip directory instead of naming clips, so a newly added file is covered without
// editing the tests.
std::vector<std::shared_ptr<const Clip>> everyClip() {
    std::vector<std::shared_ptr<const Clip>> out;
    for (const auto& f : std::filesystem::directory_iterator(defaultClipDirectory()))
        if (f.path().extension() == ".json")
            if (auto c = Shipped::get().clips.get(f.path().stem().string())) out.push_back(c);
    return out;
}

// Keys far apart would let the shortest-path blend swing the wrong way.
TEST(AllClips, NeighbouringKeysAreCloseEnoughToInterpolate) {
    for (const auto& c : everyClip())
        for (int b = 0; b < kBoneCount; ++b) {
            const RotationTrack& t = c->bones[b];
            // Writing i + 1 < size keeps empty tracks out; size() - 1 would wrap around on an
            // unsigned zero.
            for (std::size_t i = 0; i + 1 < t.rotations.size(); ++i) {
                // A quaternion and its negative are the same rotation, hence the absolute value.
                // The cap at 1 keeps rounding from pushing acos outside its domain. A dot product
                // of 0.5 means 2 * acos(0.5) = 120 degrees, which passes.
                const float d = std::min(1.0f, std::abs(glm::dot(t.rotations[i], t.rotations[i + 1])));
                EXPECT_LT(glm::degrees(2 * std::acos(d)), 150.0f)
                    << c->name << " " << kBoneNames[b] << " at " << t.times[i];
            }
        }
}

TEST(AllClips, LoopsCloseSeamlessly) {
    for (const auto& c : everyClip()) {
        if (!c->loop) continue;
        // The limit is 1 cm, tighter than the 3 cm for stances, because a loop goes straight from
        // its last pose to its first on every cycle.
        EXPECT_LT(farthestJoint(joints(*c, 0), joints(*c, c->length)), 0.01f) << c->name;
    }
}

}  // namespace
}  // namespace rh::anim::testing
