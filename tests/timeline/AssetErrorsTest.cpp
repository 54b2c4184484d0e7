// Timeline files read as a scene loads: a missing or broken one is one
// logged error naming the scene field, the timeline file, the track and the
// field, and the scene goes on without that cutscene (the field is empty).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../RowName.h"
#include "../TempDir.h"
#include "app/ComponentList.h"
#include "platform/core/EngineRunner.h"
#include "platform/core/Log.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/ui/Text.h"

namespace rh::timeline::test {
namespace {

namespace fs = std::filesystem;

// A scene whose player names the timeline "cut", with a label, a plain
// object and a labelled object under a parent to bind to.
constexpr const char* kScene = R"({"objects": [
  {"id": "director", "components": [{"type": "TimelinePlayer", "fields": {"playableAsset": "cut"}}]},
  {"id": "shot", "name": "Shot"},
  {"id": "panel", "name": "Panel"},
  {"id": "line", "name": "Line", "parent": "panel", "components": [{"type": "Text"}]},
  {"id": "crowd", "name": "Crowd", "components": [{"type": "Animator", "fields": {"controller": "crowd"}}]}
]})";

// Gives each test its own asset folder and an engine that reads from it. The constructor writes
// the scene "Cut"; a test then writes the timeline it wants as timelines/cut.json, the name the
// scene's player asks for, and loads the scene.
class TimelineFiles : public ::testing::Test {
protected:
    TimelineFiles() {
        // write() opens files but makes no folders, so both have to exist before its first call.
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "timelines");
        // The scene's Animator uses the controller "crowd", so the real animation folder is linked
        // in next to the test's own scenes and timelines.
        fs::create_directory_symlink(fs::path(RH_ASSET_DIR) / "animation", dir / "animation");
        write("scenes/Cut.json", kScene);
        // The scene names its components by type, so the types have to be registered before a
        // scene is loaded.
        app::registerAllComponents(engine.registry());
        engine.setAssetDir(dir.string());
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before any load that follows. Writing the same name again replaces the old text.
    void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    // Loads "Cut", which must go on without its timeline: the one error logged.
    std::string loadWithoutTheTimeline() {
        // Must be in place before the load, since the error is logged while the scene is being
        // read.
        LogCapture log;
        // The load itself has to succeed: a bad timeline costs the scene its cutscene, not the
        // scene. EXPECT lets the function go on, so the log is still checked after a failure.
        EXPECT_TRUE(engine.loadSceneNow("Cut")) << engine.lastError();
        std::string err;
        int errors = 0;
        for (auto& e : log.entries())
            if (e.level == LogLevel::Error) {
                ++errors;
                err = e.text;
            }
        // Fails on no error as well as on two, so a fault that is reported again further up is
        // caught here. With exactly one, err holds that error's text.
        EXPECT_EQ(errors, 1);
        GameObject* director = engine.findById("director");
        // The checks above do not stop the function, so after a failed load there may be no
        // director to look at.
        if (director) {
            EXPECT_EQ(director->getComponent<TimelinePlayer>()->playableAsset, nullptr);
        }
        return err;
    }

    // Declared before engine, so it is built first and destroyed last: the folder object outlives
    // the engine that reads from it.
    rh::test::TempDir dir{"timeline"};
    EngineRunner engine;
};

// One broken timeline and the text its error must contain. The pointers refer to string literals,
// which live as long as the program, so the rows can be copied freely.
struct BadCase {
    const char* label;
    const char* timeline;
    const char* where;  // the track and field named in the message
};
// GoogleTest finds this by argument lookup and prints the label for a failing row, in place of the
// raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.label; }

class BadTimeline : public TimelineFiles, public ::testing::WithParamInterface<BadCase> {};

// Runs once for each row below. The one error must hold three parts: where the scene asked for the
// timeline, which timeline file it was, and what is wrong inside it.
TEST_P(BadTimeline, IsOneErrorWithFileTrackAndFieldAndTheSceneGoesOn) {
    const BadCase& c = GetParam();
    write("timelines/cut.json", c.timeline);
    const std::string err = loadWithoutTheTimeline();
    EXPECT_NE(err.find("Cut.json: object 'director': component 'TimelinePlayer' field 'playableAsset'"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("timelines/cut.json: "), std::string::npos) << err;
    // A substring search, so a row may give just the telling part of the message, such as "has no
    // text label", without its track number.
    EXPECT_NE(err.find(c.where), std::string::npos) << c.label << ": " << err;
}

// The inside of a valid track without its braces, so that a test can set it in a track list of its
// own.
const char* kOk = R"("type": "activation", "target": "shot", "start": 0, "end": 1)";

// Several rows sit right at a limit. 1e999 is too big even for a double and fails as JSON, while
// 1e39 is a valid double but above the float maximum of about 3.4e38, so the field is named. An
// end equal to its start (0.5 and 0.5) and two keys at time 1 are refused, so both orders are
// strict. With a duration of 2, a moment at 2.001 or -0.001 is outside. The overlap row can target
// "panel", which has no Text itself, because its child "line" does.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTimeline,
    ::testing::Values(
        BadCase{"unknown top key", R"({"duration": 1, "tracks": [], "loop": true})", "unknown key 'loop'"},
        BadCase{"unknown track key", R"({"duration": 1, "tracks": [{"type": "activation", "target": "shot",
            "start": 0, "end": 1, "stat": 0}]})",
                "track 0 (activation): unknown key 'stat'"},
        BadCase{"unknown key in a key", R"({"duration": 1, "tracks": [{"type": "transform", "target": "shot",
            "keys": [{"time": 0, "position": [0, 0, 0], "scale": [1, 1, 1]}]}]})",
                "track 0 (transform): key 0: unknown key 'scale'"},
        BadCase{"unknown track type", R"({"duration": 1, "tracks": [{"type": "camera"}]})",
                "track 0 (camera): unknown track type"},
        BadCase{"number out of range", R"({"duration": 1e999, "tracks": []})", "malformed JSON"},
        BadCase{"number beyond a float", R"({"duration": 1e39, "tracks": []})",
                "field 'duration': not a finite number"},
        BadCase{"position beyond a float",
                R"({"duration": 1, "tracks": [{"type": "transform", "target": "shot",
            "keys": [{"time": 0, "position": [0, -1e39, 0]}]}]})",
                "key 0: field 'position': not a finite number"},
        BadCase{"signal argument beyond a float", R"({"duration": 1, "tracks": [{"type": "signal",
            "target": "director", "method": "Play", "time": 0, "float": 1e39}]})",
                "track 0 (signal): field 'float': not a finite number"},
        BadCase{"two signal arguments", R"({"duration": 1, "tracks": [{"type": "signal",
            "target": "director", "method": "Play", "time": 0, "float": 1, "int": 1}]})",
                "track 0 (signal): more than one argument"},
        BadCase{"zero duration", R"({"duration": 0, "tracks": []})", "field 'duration': must be more than 0"},
        BadCase{"wrong type", R"({"duration": 1, "tracks": [{"type": "activation", "target": "shot",
            "start": "0", "end": 1}]})",
                "track 0 (activation): field 'start': expected a number, got string"},
        BadCase{"end before start", R"({"duration": 1, "tracks": [{"type": "activation", "target": "shot",
            "start": 0.5, "end": 0.5}]})",
                "field 'end': must come after 'start'"},
        BadCase{"moment past the end", R"({"duration": 2, "tracks": [{"type": "signal", "target": "director",
            "method": "Play", "time": 2.001}]})",
                "track 0 (signal): field 'time': outside the timeline"},
        BadCase{"negative moment", R"({"duration": 2, "tracks": [{"type": "audio", "clip": "bell",
            "time": -0.001}]})",
                "track 0 (audio): field 'time': outside the timeline"},
        BadCase{"after-end state", R"({"duration": 1, "tracks": [{"type": "activation", "target": "shot",
            "start": 0, "end": 1, "after": "hide"}]})",
                "field 'after': 'hide' is not"},
        BadCase{"keys out of order", R"({"duration": 2, "tracks": [{"type": "transform", "target": "shot",
            "keys": [{"time": 1, "position": [0, 0, 0]}, {"time": 1, "position": [1, 0, 0]}]}]})",
                "key 1: field 'time': keys must be in rising time order"},
        BadCase{"keys with different channels", R"({"duration": 2, "tracks": [{"type": "transform",
            "target": "shot", "keys": [{"time": 0, "position": [0, 0, 0]}, {"time": 1, "rotation": [0, 9, 0]}]}]})",
                "key 1: every key of a track sets the same"},
        BadCase{"interpolation", R"({"duration": 1, "tracks": [{"type": "transform", "target": "shot",
            "interpolation": "cubic", "keys": [{"time": 0, "position": [0, 0, 0]}]}]})",
                "field 'interpolation': 'cubic' is not linear or smooth"},
        BadCase{"unknown target id", R"({"duration": 1, "tracks": [{"type": "activation", "target": "nobody",
            "start": 0, "end": 1}]})",
                "track 0 (activation): field 'target': no object with id 'nobody'"},
        BadCase{"unknown target path", R"({"duration": 1, "tracks": [{"type": "activation",
            "targetPath": "Panel/Nobody", "start": 0, "end": 1}]})",
                "field 'targetPath': no object at 'Panel/Nobody'"},
        BadCase{"missing target",
                R"({"duration": 1, "tracks": [{"type": "activation", "start": 0, "end": 1}]})",
                "track 0 (activation): field 'target': missing"},
        BadCase{"subtitle without a label",
                R"({"duration": 1, "tracks": [{"type": "subtitle", "target": "shot",
            "lines": [{"start": 0, "end": 1, "text": "Hi"}]}]})",
                "has no text label"},
        BadCase{"overlapping lines", R"({"duration": 2, "tracks": [{"type": "subtitle", "target": "panel",
            "lines": [{"start": 0, "end": 1, "text": "A"}, {"start": 0.9, "end": 2, "text": "B"}]}]})",
                "line 1: field 'start': overlaps the line before"},
        BadCase{"animation without an animator", R"({"duration": 1, "tracks": [{"type": "animation",
            "target": "shot", "time": 0, "state": "Intro"}]})",
                "has no Animator"},
        BadCase{"sound that does not exist", R"({"duration": 1, "tracks": [{"type": "audio",
            "clip": "bel", "time": 0}]})",
                "track 0 (audio): field 'clip': no sound named 'bel'"},
        BadCase{"sound outside the sounds", R"({"duration": 1, "tracks": [{"type": "audio",
            "clip": "../bell", "time": 0}]})",
                "field 'clip': no sound named '../bell'"},
        BadCase{"signal to a missing method",
                R"({"duration": 1, "tracks": [{"type": "signal", "target": "shot",
            "method": "Explode", "time": 0}]})",
                "track 0 (signal): field 'method': no method 'Explode'"}),
    ::rh::test::RowName{});

TEST_F(TimelineFiles, GoodFileBindsTargetsByIdAndByPath) {
    // The first piece is made a std::string because two plain character pointers cannot be joined
    // with +.
    write("timelines/cut.json", std::string(R"({"duration": 1, "tracks": [{)") + kOk + R"(},
        {"type": "subtitle", "targetPath": "Panel/Line", "lines": [{"start": 0, "end": 1, "text": "Hi"}]},
        {"type": "animation", "target": "crowd", "time": 0, "state": "Cheer"},
        {"type": "audio", "clip": "bell", "time": 0.5}]})");
    ASSERT_TRUE(engine.loadSceneNow("Cut")) << engine.lastError();
    auto* player = engine.findById("director")->getComponent<TimelinePlayer>();
    // ASSERT stops the test here if the field is empty, before the lines below read through it.
    ASSERT_TRUE(player->playableAsset);
    EXPECT_EQ(player->playableAsset->name, "cut");
    EXPECT_FLOAT_EQ(player->playableAsset->duration, 1.0f);
    ASSERT_EQ(player->playableAsset->tracks.size(), 4u);
    // Tracks keep the order of the file, so index 0 is the activation track bound by id and index
    // 1 the subtitle track bound by path.
    EXPECT_EQ(player->playableAsset->tracks[0].target, engine.findById("shot"));
    // The path "Panel/Line" is made of object names from the parent down, and must lead to the
    // same object as the id "line".
    EXPECT_EQ(player->playableAsset->tracks[1].target, engine.findById("line"));
}

TEST_F(TimelineFiles, PlayOnAwakePlaysTheFieldsAssetFromTheFirstFrame) {
    // The shot starts inactive here, so finding it active later shows that the track has been
    // applied.
    write("scenes/Auto.json", R"({"objects": [
        {"id": "director", "components": [{"type": "TimelinePlayer", "fields": {"playableAsset": "cut", "playOnAwake": true}}]},
        {"id": "shot", "name": "Shot", "active": false}]})");
    write("timelines/cut.json", std::string(R"({"duration": 1, "tracks": [{)") + kOk + "}]}");
    ASSERT_TRUE(engine.loadSceneNow("Auto")) << engine.lastError();
    auto* player = engine.findById("director")->getComponent<TimelinePlayer>();
    // Loading fills the field but does not start the playback; that happens in the first frame.
    EXPECT_FALSE(player->isPlaying());
    engine.runFrame(0.25f);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(engine.findById("shot")->activeSelf());
    // The starting frame counts in full: after one step of 0.25 the time is 0.25, not 0. That lies
    // within the track's 0 to 1, so the shot is on.
    EXPECT_DOUBLE_EQ(player->time(), 0.25);
}

TEST_F(TimelineFiles, NamesOutsideTheTimelineFolderAreRefused) {
    // The name would lead to scenes/Cut.json, a file the fixture really writes, so the refusal
    // comes from the name and not from a missing file.
    write("scenes/Escape.json", R"({"objects": [{"id": "director", "components": [
        {"type": "TimelinePlayer", "fields": {"playableAsset": "../scenes/Cut"}}]}]})");
    // Unlike a missing or broken timeline, a name that is not allowed fails the whole load, and
    // the reason is read from lastError instead of the log.
    ASSERT_FALSE(engine.loadSceneNow("Escape"));
    EXPECT_NE(engine.lastError().find("'../scenes/Cut' is not a timeline name"), std::string::npos)
        << engine.lastError();
}

// A timeline that reads well but plays a state the scene's animator lacks
// is checked once the whole scene is in place: one error naming both, and
// the scene goes on without that timeline.
TEST_F(TimelineFiles, AStateTheScenesAnimatorLacksIsOneErrorAndTheSceneGoesOn) {
    // The same target with the state "Cheer" loads in the good file above, so the state name is
    // what fails here.
    write("timelines/cut.json", R"({"duration": 1, "tracks": [{"type": "animation",
            "target": "crowd", "time": 0, "state": "Wave"}]})");
    const std::string err = loadWithoutTheTimeline();
    // An error found this late must still begin with the scene field, just like one found while
    // the file is read.
    EXPECT_NE(err.find("Cut.json: object 'director': component 'TimelinePlayer' field 'playableAsset': "),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("timelines/cut.json: track 0 (animation): field 'state': the controller 'crowd' of "
                       "'Crowd' has no state 'Wave'"),
              std::string::npos)
        << err;
}

TEST_F(TimelineFiles, MissingFileIsNamed) {
    // No timeline is written in this test: the folder exists but is empty, and the scene still
    // asks for "cut".
    const std::string err = loadWithoutTheTimeline();
    EXPECT_NE(err.find("field 'playableAsset'"), std::string::npos) << err;
    EXPECT_NE(err.find("timelines/cut.json: cannot open file"), std::string::npos) << err;
}

}  // namespace
}  // namespace rh::timeline::test
