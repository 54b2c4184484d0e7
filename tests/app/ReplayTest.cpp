// A seeded run is the same run every time, and a recorded run replays to the
// same end: the whole dump (every object, field and preference) is hashed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "GameBinary.h"
#include "app/HeadlessRunner.h"
#include "app/InputScript.h"
#include "platform/core/Log.h"

namespace rh::app {
namespace {
namespace fs = std::filesystem;

std::uint64_t fnv1a(const std::string& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

class Replay : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("rh-replay-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        setLogToStderr(false);
    }
    void TearDown() override {
        setLogToStderr(true);
        fs::remove_all(dir_);
    }
    AppOptions fight(long frames) {
        AppOptions o;
        o.headless = true;
        o.scene = "OfflineFight";
        o.frames = frames;
        o.adsOff = true;
        return o;
    }
    // Runs to the end in a data folder of its own; the hash of its dump.
    std::uint64_t run(AppOptions o) {
        const std::string tag = std::to_string(runs_++);
        o.dataDir = (dir_ / ("data" + tag)).string();
        o.dumpFile = (dir_ / ("dump" + tag + ".json")).string();
        EXPECT_EQ(runHeadless(o), 0);
        std::string dump = test::slurp(o.dumpFile);
        EXPECT_GT(dump.size(), 1000u);
        return fnv1a(dump);
    }
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }
    fs::path dir_;
    int runs_ = 0;
};

TEST_F(Replay, TheSameSeedPlaysTheSameAttractMatchAndAnotherSeedAnother) {
    AppOptions o = fight(1500);
    o.aiBoth = true;
    o.seed = 7;
    o.seedGiven = true;
    const std::uint64_t first = run(o);
    EXPECT_EQ(run(o), first);
    o.seed = 8;
    EXPECT_NE(run(o), first);
}

// A player at the keyboard: irregular punches and kicks, walking in and
// backing off, holding block for a while, a touch on the screen, and a pause
// in the middle of the fight.
const char* kPlayedByHand = R"(# a hand-played fight
200 axis Horizontal 0.8
251 axis Horizontal 0
262 down Punch
266 up Punch
281 down Punch
284 up Punch
300 down Kick
309 up Kick
333 press 640 500 1
338 drag 700 480 1
344 release 700 480 1
347 down Block
401 up Block
402 click hud/game_screen/pause_btn
460 click hud/pause_screen/pause_panel/resume_btn
470 axis Horizontal -0.6
497 axis Horizontal 0.35
530 down Punch
533 up Punch
541 down Punch
547 up Punch
560 down Kick
563 up Kick
600 axis Horizontal 0
)";

TEST_F(Replay, ARecordedScriptedMatchReplaysToTheSameDump) {
    AppOptions o = fight(900);
    o.seed = 11;
    o.seedGiven = true;
    o.inputScript = write("played.txt", kPlayedByHand);
    o.record = (dir_ / "recording.txt").string();
    const std::uint64_t played = run(o);

    // The recording holds the run's seed and frame rate and every event,
    // pointer lines and clicks included, on the frame it arrived.
    InputScript recording;
    std::string err;
    ASSERT_TRUE(recording.load(o.record, err)) << err;
    EXPECT_EQ(recording.seed(), 11u);
    EXPECT_EQ(recording.fps(), 60.0f);
    ASSERT_EQ(recording.events().size(), 24u) << test::slurp(o.record);
    EXPECT_EQ(formatInputLine(recording.events()[8]), "333 press 640 500 1");
    EXPECT_EQ(formatInputLine(recording.events()[13]), "402 click hud/game_screen/pause_btn");

    // Replayed with nothing but the recording: the same run.
    AppOptions replay = fight(900);
    replay.inputScript = o.record;
    EXPECT_EQ(run(replay), played);
    // Without the player's input, or with another seed, it is another run.
    AppOptions idle = fight(900);
    idle.seed = 11;
    idle.seedGiven = true;
    EXPECT_NE(run(idle), played);
    replay.seed = 12;
    replay.seedGiven = true;
    EXPECT_NE(run(replay), played);
}

// The recording of a replay is the recording itself: nothing is lost or added.
TEST_F(Replay, RecordingAReplayGivesTheSameScript) {
    AppOptions o = fight(700);
    o.seed = 3;
    o.seedGiven = true;
    o.inputScript = write("played.txt", kPlayedByHand);
    o.record = (dir_ / "first.txt").string();
    run(o);
    AppOptions again = fight(700);
    again.inputScript = o.record;
    again.record = (dir_ / "second.txt").string();
    run(again);
    EXPECT_EQ(test::slurp(again.record), test::slurp(o.record));
}

}  // namespace
}  // namespace rh::app
