/*
 * Checks the controller parser from both sides: a table of broken definitions, each with the error
 * it must name, and one valid controller loaded from disk. Parsing needs a clip library, because
 * states name their clips and a clip that cannot be found is itself an error. The valid case shows
 * the result: names turned into indices, and one clip shared by the states that use it.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../RowName.h"
#include "../TempDir.h"
#include "AnimFixtures.h"

namespace rh::anim {
namespace {

using test::emptyLibrary;
using test::poseClip;

// The text is a std::string, unlike a plain literal, because many rows are joined from the shared
// pieces below.
struct ErrorCase {
    std::string json;
    const char* message;
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.message; }

class ControllerLoadErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ControllerLoadErrors, NameTheFileAndField) {
    ClipLibrary clips = emptyLibrary();
    // The one clip the rows can resolve; any other clip name fails to load, as the missing_clip
    // row expects.
    clips.add(poseClip("idle", 1, true, "head", 0));
    const ControllerResult r = parseController(GetParam().json, "controllers/broken.json", clips);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("controllers/broken.json"), std::string::npos) << r.error();
    EXPECT_NE(r.error().find(GetParam().message), std::string::npos) << r.error();
}

// One parameter of each accepted type, for rows that use a name with the wrong type. Both this and
// the states below are pieces of an object without its braces, so a row adds the braces and the
// commas between them.
const std::string kParams = R"("parameters": [{"name": "X", "type": "float"}, {"name": "B", "type": "bool"},
                                {"name": "T", "type": "trigger"}])";
// Both states play the same clip, as the transition rows need only two valid names.
const std::string kStates =
    R"("states": [{"name": "Idle", "clip": "idle"}, {"name": "Two", "clip": "idle"}])";

// Some rows hold more than one fault and so fix the order of the checks. The unknown parameter
// "Nope" and the wrongly typed "B" both come with empty children, yet the parameter must be
// reported first. Other rows avoid a second fault: the one that leads to "Three" has an exit_time,
// so only the unknown target is left to report.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerLoadErrors,
    ::testing::Values(
        ErrorCase{R"({"states": [)", "not valid JSON"}, ErrorCase{R"({"name": "x"})", "states: missing"},
        ErrorCase{R"({"states": []})", "states: a controller needs at least one state"},
        ErrorCase{R"({"states": [{"name": "A", "clip": "missing_clip"}]})",
                  "states[0].clip: clip \"missing_clip\" could not be loaded"},
        ErrorCase{R"({"states": [{"name": "A"}]})", "states[0]: a state needs exactly one of"},
        ErrorCase{R"({"states": [{"name": "A", "clip": "idle"}, {"name": "A", "clip": "idle"}]})",
                  "states[1].name: duplicate state"},
        ErrorCase{R"({"parameters": [{"name": "X", "type": "int"}], )" + kStates + "}",
                  "parameters[0].type: unknown parameter type"},
        ErrorCase{R"({"parameters": [{"name": "X", "type": "bool", "default": 1}], )" + kStates + "}",
                  "parameters[0].default: expected true or false"},
        ErrorCase{
            "{" + kParams + R"(, "states": [{"name": "M", "blend1d": {"param": "Nope", "children": []}}]})",
            "states[0].blend1d.param: unknown parameter \"Nope\""},
        ErrorCase{
            "{" + kParams + R"(, "states": [{"name": "M", "blend1d": {"param": "X", "children": []}}]})",
            "states[0].blend1d.children: a blend needs at least one child"},
        ErrorCase{"{" + kParams +
                      R"(, "states": [{"name": "M", "blend2d": {"x": "X", "y": "B", "children": []}}]})",
                  "states[0].blend2d.y: parameter \"B\" has the wrong type"},
        ErrorCase{"{" + kParams + R"(, "states": [{"name": "M", "blend2d": {"x": "X", "y": "X",
                  "children": [{"clip": "idle", "pos": [0]}]}}]})",
                  "states[0].blend2d.children[0].pos: expected an array of 2 numbers"},
        ErrorCase{"{" + kStates + R"(, "default_state": "Nope"})", "default_state: unknown state \"Nope\""},
        ErrorCase{"{" + kParams + "," + kStates +
                      R"(, "transitions": [{"from": "Idle", "to": "Three", "exit_time": 1}]})",
                  "transitions[0].to: unknown state \"Three\""},
        ErrorCase{"{" + kParams + "," + kStates + R"(, "transitions": [{"from": "Idle", "to": "Two"}]})",
                  "transitions[0]: a transition without conditions needs an exit_time"},
        ErrorCase{"{" + kParams + "," + kStates + R"(, "transitions": [{"from": "Idle", "to": "Two",
                  "conditions": [{"param": "X", "op": "true"}]}]})",
                  "transitions[0].conditions[0].param: parameter \"X\" has the wrong type"},
        ErrorCase{"{" + kParams + "," + kStates + R"(, "transitions": [{"from": "Idle", "to": "Two",
                  "conditions": [{"param": "X", "op": "greater"}]}]})",
                  "transitions[0].conditions[0].value: missing"},
        ErrorCase{"{" + kParams + "," + kStates + R"(, "transitions": [{"from": "*", "to": "Two",
                  "conditions": [{"param": "T", "op": "fired"}]}]})",
                  "transitions[0].conditions[0].op: unknown condition op \"fired\""}),
    ::rh::test::RowName{});

TEST(ControllerLoad, ResolvesNamesToIndicesAndSharesClips) {
    const ::rh::test::TempDir dir("anim_ctl");
    // An output stream does not create directories, so this one must exist before the clip is
    // written.
    std::filesystem::create_directories(dir / "clips");
    std::ofstream(dir / "clips" / "idle.json") << R"({"length": 1, "loop": true})";
    // The default is B, the second state, so a loader that ignored default_state and took the
    // first would be caught. The two transitions cover a named source and the "*" source.
    std::ofstream(dir / "fighter.json") << R"({"name": "fighter",
        "parameters": [{"name": "Hit", "type": "trigger"}],
        "default_state": "B",
        "states": [{"name": "A", "clip": "idle"}, {"name": "B", "clip": "idle", "speed": 1.5}],
        "transitions": [{"from": "A", "to": "B", "exit_time": 0.5, "duration": 0.1},
                        {"from": "*", "to": "A", "conditions": [{"param": "Hit", "op": "trigger"}],
                         "can_self": true}]})";
    ClipLibrary clips((dir / "clips").string());
    const ControllerResult r = loadController((dir / "fighter.json").string(), clips);
    ASSERT_TRUE(r.ok()) << r.error();
    // Refers to the definition held by r, so r has to stay alive for the checks below.
    const ControllerDef& def = *r.value();
    EXPECT_EQ(def.name, "fighter");
    // States are numbered in file order from 0, so B is 1.
    EXPECT_EQ(def.defaultState, 1);
    EXPECT_FLOAT_EQ(def.states[1].speed, 1.5f);
    // The same pointer in both states: the clip is loaded once and shared, not copied for each.
    EXPECT_EQ(def.states[0].motions[0].clip, def.states[1].motions[0].clip);
    // Transitions sit in one list in file order, and these lists hold indices into it. The "*"
    // transition is the second, so it appears here as 1.
    ASSERT_EQ(def.anyStateTransitions, std::vector<int>{1});
    EXPECT_TRUE(def.transitions[1].canSelf);
    // State A holds just its own transition, 0; the "*" one is not copied into it.
    EXPECT_EQ(def.states[0].transitions, std::vector<int>{0});
    EXPECT_TRUE(def.transitions[0].hasExitTime);

    const ControllerResult missing = loadController((dir / "nope.json").string(), clips);
    EXPECT_FALSE(missing.ok());
    // A file that cannot be loaded is reported through the result, with its name in the message,
    // just as a parse error is.
    EXPECT_NE(missing.error().find("nope.json"), std::string::npos);
}

}  // namespace
}  // namespace rh::anim
