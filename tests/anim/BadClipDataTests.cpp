// Clip files with numbers out of range, and sampling at times that are not
// numbers: refused at load, or sampled at the first key, never past the keys.
#include <cmath>
#include <limits>

#include "AnimFixtures.h"

namespace rh::anim {
namespace {

// Builds a one-bone, one-event clip around the value under test. eventArg is pasted straight after
// the "fn" value, so it must be empty or start with a comma. t is text, not a float, so that a
// case can write a number no float could hold.
std::string clipWith(const std::string& eventArg, const std::string& t = "0.5") {
    return R"({"length": 1.0, "bones": {"upperarm_l": [{"t": 0, "rot": [0, 0, 0]}, {"t": )" + t +
           R"(, "rot": [-90, 0, 0]}]}, "events": [{"t": 0.2, "fn": "HitReact")" + eventArg + "}]}";
}

TEST(BadClipData, NumbersOutOfRangeAreRefusedAtTheirField) {
    struct Case {
        const char* what;
        std::string json;
        bool ok;
        const char* mention;
    };
    // The pairs sit on both sides of a limit: 2147483647 is the largest 32-bit int and 2147483648
    // is one more, while 3.4e38 still fits a float and 3.5e38 does not. 1e39 is a good double but
    // too large for a float, so the error names the key's field; 1e400 overflows even a double, so
    // it fails as JSON before any field is looked at.
    const std::vector<Case> cases = {
        {"int at the 32-bit edge", clipWith(R"(, "int": 2147483647)"), true, ""},
        {"int just past it", clipWith(R"(, "int": 2147483648)"), false, "events[0].int"},
        {"int far past it, written as a float", clipWith(R"(, "int": 1e20)"), false, "events[0].int"},
        {"negative int at the edge", clipWith(R"(, "int": -2147483648)"), true, ""},
        {"negative int past it", clipWith(R"(, "int": -2147483649)"), false, "32 bits"},
        {"float at float's edge", clipWith(R"(, "float": 3.4e38)"), true, ""},
        {"float past it", clipWith(R"(, "float": 3.5e38)"), false, "float range"},
        {"key time past float range", clipWith("", "1e39"), false, "bones.upperarm_l[1].t"},
        {"a number no double holds", clipWith("", "1e400"), false, "not valid JSON"},
    };
    for (const auto& c : cases) {
        auto r = parseClip(c.json, "bad.json");
        EXPECT_EQ(r.ok(), c.ok) << c.what << ": " << r.error();
        // Accepted cases have no error text to search, so their mention stays empty.
        if (!c.ok) {
            EXPECT_NE(r.error().find("bad.json"), std::string::npos) << c.what << ": " << r.error();
            EXPECT_NE(r.error().find(c.mention), std::string::npos) << c.what << ": " << r.error();
        }
    }
}

// Each track's first key differs from its later ones, so a sample that fell through to the last
// key, or blended with NaN, would fail the check: the arm reads 10 degrees and not -90 or 40.
TEST(BadClipData, SamplingAtNaNTimeGivesTheFirstKey) {
    auto r = parseClip(R"({"length": 1.0,
        "bones": {"upperarm_l": [{"t": 0, "rot": [10, 0, 0]}, {"t": 0.5, "rot": [-90, 0, 0]}, {"t": 1, "rot": [40, 0, 0]}]},
        "hips": [{"t": 0, "pos": [0, 1, 0]}, {"t": 1, "pos": [0, 2, 0]}],
        "root": [{"t": 0, "pos": [0, 0, 0]}, {"t": 1, "pos": [0, 0, 3]}],
        "curves": {"Attacking": [{"t": 0, "v": 0.25}, {"t": 1, "v": 1}]}})",
                       "nan.json");
    ASSERT_TRUE(r.ok()) << r.error();
    const Clip& c = r.value();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int arm = boneIndex(Bone::UpperArmL);
    EXPECT_NEAR(test::angleAboutX(c.sampleBone(arm, nan)), 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(c.sampleHips(nan).y, 1.0f);
    EXPECT_FLOAT_EQ(c.sampleRoot(nan).position.z, 0.0f);
    EXPECT_FLOAT_EQ(c.sampleCurve(c.curveIndex("Attacking"), nan), 0.25f);
    // Here the NaN goes through clipTime first, so the conversion from normalised time is covered
    // along with the sampling.
    EXPECT_FLOAT_EQ(c.sampleHips(c.clipTime(std::nan(""))).y, 1.0f) << "a NaN normalised time too";
}

}  // namespace
}  // namespace rh::anim
