/*
 * Parses clips from text and checks what sampling, events, time and root motion make of them, then
 * what loading reports when it fails. Most sampling cases share one jab clip, whose length of 1 s
 * makes seconds and normalized time the same number. The error table feeds broken text straight to
 * the parser, while the last case goes through real files and the clip library.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../RowName.h"
#include "../TempDir.h"
#include "AnimFixtures.h"

namespace rh::anim {
namespace {

using test::angleAboutX;
using test::clipFromJson;

// The arm keys and the events are out of time order here, so the cases that read them in order
// depend on the parser sorting them.
const char* kJab = R"({
  "name": "jab", "length": 1.0, "loop": false,
  "bones": {"upperarm_l": [{"t": 0.5, "rot": [-90, 0, 0]}, {"t": 0.0, "rot": [0, 0, 0]}]},
  "hips": [{"t": 0.0, "pos": [0, 0.9, 0]}, {"t": 1.0, "pos": [0, 0.8, 0.1]}],
  "root": [{"t": 0.0, "pos": [0, 0, 0], "yaw": 0}, {"t": 1.0, "pos": [0, 0, 0.5], "yaw": 90}],
  "curves": {"Attacking": [{"t": 0.0, "v": 0}, {"t": 0.2, "v": 1}, {"t": 0.8, "v": 1}]},
  "events": [{"t": 0.3, "fn": "HitReact", "int": 1}, {"t": 0.1, "fn": "SetDamage", "float": 2.5},
             {"t": 0.2, "fn": "Say", "string": "hi"}, {"t": 0.25, "fn": "Flag", "bool": true},
             {"t": 0.9, "fn": "SwishSFX"}]
})";

TEST(Clip, SamplesKeysSortedWithSlerpAndHolds) {
    const Clip c = clipFromJson(kJab);
    const int arm = boneIndex(Bone::UpperArmL);
    EXPECT_EQ(c.name, "jab");
    // A time before the first key holds that key instead of extrapolating.
    EXPECT_NEAR(angleAboutX(c.sampleBone(arm, -1.0f)), 0.0f, 1e-3f);
    // Halfway between the keys at 0 and 0.5, so half of -90 degrees.
    EXPECT_NEAR(angleAboutX(c.sampleBone(arm, 0.25f)), -45.0f, 1e-2f);
    EXPECT_NEAR(angleAboutX(c.sampleBone(arm, 0.5f)), -90.0f, 1e-2f);
    EXPECT_NEAR(angleAboutX(c.sampleBone(arm, 0.9f)), -90.0f, 1e-2f) << "last key holds";
    const glm::quat untouched = c.sampleBone(boneIndex(Bone::Head), 0.3f);
    EXPECT_FLOAT_EQ(untouched.w, 1.0f) << "a bone without keys keeps identity";

    EXPECT_NEAR(c.sampleHips(0.5f).y, 0.85f, 1e-5f);
    EXPECT_NEAR(c.sampleHips(0.5f).z, 0.05f, 1e-5f);
    // Halfway up the ramp from 0 to 1 that ends at 0.2.
    EXPECT_NEAR(c.sampleCurve(c.curveIndex("Attacking"), 0.1f), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(c.sampleCurve(c.curveIndex("Attacking"), 0.95f), 1.0f);
    // An unknown curve is reported as -1, so a caller must check the index before using it.
    EXPECT_EQ(c.curveIndex("Busy"), -1);
}

TEST(Clip, EventsAreSortedWithTheirArguments) {
    const Clip c = clipFromJson(kJab);
    ASSERT_EQ(c.events.size(), 5u);
    // By time the order is SetDamage 0.1, Say 0.2, Flag 0.25, HitReact 0.3 and SwishSFX 0.9.
    EXPECT_EQ(c.events[0].function, "SetDamage");
    // std::get throws when the variant holds another type, so this checks the argument's kind as
    // well as its value.
    EXPECT_FLOAT_EQ(std::get<float>(c.events[0].argument), 2.5f);
    EXPECT_EQ(c.events[1].function, "Say");
    EXPECT_EQ(std::get<std::string>(c.events[1].argument), "hi");
    EXPECT_TRUE(std::get<bool>(c.events[2].argument));
    EXPECT_EQ(std::get<int>(c.events[3].argument), 1);
    EXPECT_EQ(c.events[3].intArgument(), 1);
    // An integer argument can also be read as a float.
    EXPECT_FLOAT_EQ(c.events[3].floatArgument(), 1.0f);
    EXPECT_FALSE(c.events[4].hasArgument());
}

TEST(Clip, TimeWrapsForLoopsAndClampsOtherwise) {
    Clip c = clipFromJson(kJab);
    EXPECT_FLOAT_EQ(c.clipTime(1.7), 1.0f);
    EXPECT_FLOAT_EQ(c.clipTime(-0.5), 0.0f);
    c.loop = true;
    // Looping keeps the remainder after whole lengths: 1.75 becomes 0.75, and 3.25 becomes 0.25.
    EXPECT_NEAR(c.clipTime(1.75), 0.75f, 1e-6f);
    EXPECT_NEAR(c.clipTime(3.25), 0.25f, 1e-6f);
}

TEST(Clip, RootDeltaAddsOneClipPerWrap) {
    Clip c = clipFromJson(kJab);
    // The end time is clamped to 1, so 0.8 of the clip is travelled: 0.8 * 0.5 = 0.4.
    RootSample d = c.rootDelta(0.2, 3.0);
    EXPECT_NEAR(d.position.z, 0.4f, 1e-5f) << "a clamped clip stops at its end";
    c.loop = true;
    // From 0.5 to 2.25 is 1.75 clip lengths, giving 0.875 forward and 157.5 degrees. The distance
    // is a plain sum: the 90 degree turn of one pass does not bend the travel of the next.
    d = c.rootDelta(0.5, 2.25);
    EXPECT_NEAR(d.position.z, 0.5f * 1.75f, 1e-5f);
    EXPECT_NEAR(glm::degrees(d.yaw), 90.0f * 1.75f, 1e-3f);
}

struct LoadErrorCase {
    // A broken clip, and a part of the error it must produce. A partial match leaves the rest of
    // the wording free to change.
    const char* json;
    const char* message;
};
void PrintTo(const LoadErrorCase& c, std::ostream* os) { *os << c.message; }

class ClipLoadErrors : public ::testing::TestWithParam<LoadErrorCase> {};

TEST_P(ClipLoadErrors, NameTheFileAndField) {
    // The path is only a label for messages; the text comes from the row and no such file is read.
    const LoadResult<Clip> r = parseClip(GetParam().json, "clips/broken.json");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("clips/broken.json"), std::string::npos) << r.error();
    EXPECT_NE(r.error().find(GetParam().message), std::string::npos) << r.error();
}

// Each row breaks one rule. Rows about other fields carry a valid length, so a length error cannot
// take the place of the one expected. Messages give the path to the fault, with array positions
// from 0: curves.Attacking[1].v is the value of the second key.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipLoadErrors,
    ::testing::Values(LoadErrorCase{R"({"length": 1,)", "not valid JSON"},
                      LoadErrorCase{R"([1, 2])", "expected an object"},
                      LoadErrorCase{R"({"name": "x"})", "length: missing"},
                      LoadErrorCase{R"({"length": 0})", "length: must be greater than 0"},
                      LoadErrorCase{R"({"length": "long"})", "length: expected a number"},
                      LoadErrorCase{R"({"length": 1, "loop": 1})", "loop: expected true or false"},
                      LoadErrorCase{R"({"length": 1, "bones": {"elbow": []}})", "bones.elbow: unknown bone"},
                      LoadErrorCase{R"({"length": 1, "bones": {"head": [{"t": 0, "rot": [1, 2]}]}})",
                                    "bones.head[0].rot: expected an array of 3 numbers"},
                      LoadErrorCase{R"({"length": 1, "bones": {"head": [{"rot": [1, 2, 3]}]}})",
                                    "bones.head[0].t: missing"},
                      LoadErrorCase{R"({"length": 1, "hips": [{"t": 0}]})", "hips[0].pos: missing"},
                      LoadErrorCase{R"({"length": 1, "root": {"t": 0}})", "root: expected an array"},
                      LoadErrorCase{R"({"length": 1, "curves": {"Attacking": [{"t": 0, "v": 0}, {"t": 1}]}})",
                                    "curves.Attacking[1].v: missing"},
                      LoadErrorCase{R"({"length": 1, "events": [{"t": 0}]})", "events[0].fn: missing"},
                      LoadErrorCase{R"({"length": 1, "events": [{"t": 0, "fn": "A", "int": 1, "float": 2}]})",
                                    "events[0]: an event takes at most one"},
                      LoadErrorCase{R"({"length": 1, "events": [{"t": 0, "fn": "A", "int": 1.5}]})",
                                    "events[0].int: expected an integer"}),
    ::rh::test::RowName{});

TEST(ClipLoad, ReadsFilesAndReportsMissingOnes) {
    const ::rh::test::TempDir dir("anim_clip");
    const std::filesystem::path file = dir / "wave.json";
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(file) << R"({"length": 2, "loop": true})";

    const LoadResult<Clip> ok = loadClip(file.string());
    ASSERT_TRUE(ok.ok()) << ok.error();
    EXPECT_EQ(ok->name, "wave") << "a clip without a name takes the file's";
    EXPECT_TRUE(ok->loop);

    const LoadResult<Clip> missing = loadClip((dir / "absent.json").string());
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("absent.json"), std::string::npos);
    EXPECT_NE(missing.error().find("cannot be opened"), std::string::npos);

    // The library finds a clip by adding the name to its directory, with the .json ending supplied
    // by the library.
    ClipLibrary library(dir.string());
    std::string error;
    EXPECT_NE(library.get("wave"), nullptr);
    // Compares pointers: a second request must return the same clip, not an equal copy.
    EXPECT_EQ(library.get("wave"), library.get("wave")) << "loaded once, shared";
    // A failed lookup gives null, and the reason goes to the optional error string.
    EXPECT_EQ(library.get("absent", &error), nullptr);
    EXPECT_NE(error.find("absent.json"), std::string::npos);
}

}  // namespace
}  // namespace rh::anim
