// Scripted input as the headless runner reads it, and a scripted keyboard
// fight in the real fight scene seen through the dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../RowName.h"
#include "../TempDir.h"
#include "app/GameHost.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/ScriptPlayer.h"
#include "fighters/User_Stats.h"
#include "match/FKManage.h"
#include "platform/core/Dump.h"
#include "platform/core/EngineRunner.h"
#include "platform/core/Log.h"

namespace rh::app {
namespace {

// `text` is a std::string because the rows at the length and line caps are put together at run
// time; `mentions` is a part of the message, not the whole of it.
struct BadScript {
    const char* name;
    std::string text;
    const char* mentions;
};
void PrintTo(const BadScript& c, std::ostream* os) { *os << c.name; }

class InputScriptErrors : public ::testing::TestWithParam<BadScript> {};

// Only a substring is compared, so a row pins down either the line number or the wording of the
// complaint, whichever it names.
TEST_P(InputScriptErrors, NameTheLine) {
    InputScript s;
    std::string err;
    EXPECT_FALSE(s.parse(GetParam().text, err));
    EXPECT_NE(err.find(GetParam().mentions), std::string::npos) << err;
}

// "5 click " is 8 bytes and the filler 1016, so this line is exactly 1024 bytes without its
// newline. One more x makes the 1025 bytes that the LineOneByteTooLong row expects to be refused.
const std::string kLongestLine = "5 click " + std::string(1024 - 8, 'x');
const std::string kLinesAtTheCap(200000, '\n');

// 1e39 is finite as a double but above the largest float, about 3.4e38, so AxisBeyondFloat checks
// the range of the stored type and not just for infinity.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptErrors,
    ::testing::Values(
        BadScript{"BadFrame", "10 down Punch\nx down Kick\n", "line 2"},
        BadScript{"FrameZero", "0 down Punch\n", "line 1"},
        BadScript{"UnknownEvent", "5 poke Punch\n", "unknown event 'poke'"},
        BadScript{"PressWithoutY", "5 press 10\n", "press needs X Y"},
        BadScript{"NegativeFinger", "5 release 10 20 -1\n", "finger must be"},
        BadScript{"ClickWithoutPath", "5 click\n", "click needs"},
        BadScript{"AnchorWithoutScene", "@ 5 down J\n", "@ needs a scene name"},
        BadScript{"AnchorLoadZero", "@OfflineFight#0 5 down J\n", "number from 1"},
        BadScript{"AnchorWithoutFrame", "@OfflineFight\n", "expected a frame after @OfflineFight"},
        BadScript{"AxisWithoutValue", "5 axis Horizontal\n", "axis needs a value"},
        BadScript{"AxisNan", "5 axis Horizontal nan\n", "axis needs a value (a finite number)"},
        BadScript{"AxisInfinity", "5 axis Horizontal -inf\n", "axis needs a value (a finite number)"},
        BadScript{"AxisBeyondFloat", "5 axis Horizontal 1e39\n", "axis needs a value"},
        BadScript{"PressNan", "5 press nan nan\n", "press needs X Y in window pixels (finite numbers)"},
        BadScript{"DragInfinity", "5 drag 10 inf\n", "drag needs X Y"},
        BadScript{"DownWithoutName", "5 down\n", "line 1"},
        BadScript{"TrailingWord", "5 down Punch now\n", "unexpected 'now'"},
        BadScript{"LineOneByteTooLong", "1 down J\n" + kLongestLine + "x\n",
                  "line 2: longer than 1024 bytes"},
        BadScript{"OneLineTooMany", kLinesAtTheCap + "1 down J\n", "more than 200000 lines"}),
    ::rh::test::RowName{});

// At the caps, a script still reads.
TEST(InputScript, TheLongestLineAndTheMostLinesRead) {
    // One object parses three texts in turn. The first holds two events, so the single event found
    // at the end also shows that a new parse replaces the earlier events.
    InputScript s;
    std::string err;
    EXPECT_TRUE(s.parse("1 down J\n" + kLongestLine + "\n", err)) << err;
    EXPECT_TRUE(s.parse(kLinesAtTheCap, err)) << err;
    EXPECT_TRUE(s.parse(std::string(199999, '\n') + "3 down J", err)) << err;
    ASSERT_EQ(s.events().size(), 1u);
    EXPECT_EQ(s.events()[0].line, 200000);
}

// A recording that reaches the line cap keeps what it has and still replays.
TEST(InputRecording, AFullRecordingStopsAtTheCapAndStillReads) {
    InputRecorder recorder(7, 60.0f);
    LogCapture log;
    InputEvent e;
    e.kind = InputEvent::Kind::Down;
    e.name = "J";
    // Runs five events past the cap: the size must stop at kMaxEvents, and the five dropped events
    // must give one warning together, not one each.
    for (std::size_t i = 0; i < InputRecorder::kMaxEvents + 5; ++i) recorder.add(e);
    EXPECT_EQ(recorder.size(), InputRecorder::kMaxEvents);
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.contains("the recording is full", LogLevel::Warning));
    InputScript replay;
    std::string err;
    // The parser's own line cap applies to the recorded text, so kMaxEvents has to leave room for
    // whatever text() writes besides the events, such as the seed checked below.
    ASSERT_TRUE(replay.parse(recorder.text(), err)) << err;
    EXPECT_EQ(replay.events().size(), InputRecorder::kMaxEvents);
    EXPECT_EQ(replay.seed(), 7u);
}

// The script lists frame 3 before frame 2 on purpose: events must be applied by frame number, not
// by their order in the text. It also presses the key J while the checks ask for the button Punch,
// so the default bindings are part of what is tested.
TEST(InputScript, EventsReachTheInputOnTheirFrame) {
    InputScript s;
    std::string err;
    ASSERT_TRUE(s.parse("# a comment\n\n3 down J\n2 axis Horizontal 0.5\n4 up J\n", err)) << err;
    EngineRunner engine;
    ScriptPlayer player(engine, {1280, 720});
    player.setScript(std::move(s));
    Input& in = engine.input();
    player.frameStarted();  // frame 0: nothing
    auto frame = [&](std::uint64_t n) {
        while (engine.frameCount() < n) engine.runFrame(1.0f / 60);
    };
    // Until now the player was called by hand; from here it runs as one of the engine's systems,
    // and each frame(n) steps the engine until its frame count is n.
    engine.addSystem(&player);
    frame(1);
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0.0f);
    frame(2);
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0.5f);
    EXPECT_FALSE(in.getButton("Punch"));
    frame(3);
    EXPECT_TRUE(in.getButtonDown("Punch"));
    frame(4);
    EXPECT_FALSE(in.getButton("Punch"));
    // The player is declared after the engine and so is destroyed first; removing it here keeps
    // the engine from holding a pointer to a dead system.
    engine.removeSystem(&player);
}

TEST(ScriptedFight, DumpShowsTheFighterAndTheMatchMoving) {
    const rh::test::TempDir dir("scripted");
    // After the bell (5 s): walk in and punch every half second.
    std::ofstream script(dir / "fight.txt");
    // At 60 frames a second frame 320 is about 5.3 s, just past the bell. Right is never released,
    // which is why Dir can still be checked after the last frame.
    script << "320 down Right\n";
    // Gives 19 punches, at frames 340 to 880, each held for two frames; the last release at 882
    // still falls inside the 900 frames that are run.
    for (int f = 340; f < 900; f += 30) script << f << " down J\n" << f + 2 << " up J\n";
    // Closing flushes the text to disk before the host opens the script; the stream itself lives
    // until the test ends.
    script.close();
    AppOptions o;
    o.headless = true;
    o.scene = "OfflineFight";
    o.dataDir = dir.string();
    o.inputScript = (dir / "fight.txt").string();
    GameHost host(o);
    std::string err;
    ASSERT_TRUE(host.boot(err)) << err;
    // The minimum is tracked over the whole run because stamina read only at the end might have
    // recovered.
    float lowestStamina = 100.0f;
    while (host.framesRun() < 900) {
        host.frame();
        // Needs the scene to have an FKManage with its LocalPlayer set from the first frame on,
        // since neither pointer is checked.
        auto* m = host.engine().findObjectOfType<FKManage>();
        lowestStamina = std::min(lowestStamina, m->LocalPlayer->getComponent<User_Stats>()->Stamina);
    }
    // `manager` and `fighter` point into this JSON value, so it must outlive them, and the loops
    // below must go by reference and not by copy.
    auto dump = dumpScene(host.engine());
    const nlohmann::json* manager = nullptr;
    const nlohmann::json* fighter = nullptr;
    std::string local;
    for (auto& obj : dump["objects"])
        for (auto& c : obj["components"])
            if (c["type"] == "FKManage") {
                manager = &c["fields"];
                local = c["fields"]["LocalPlayer"];
            }
    // A second pass is needed because the fighter may come before the manager in the dump, when
    // its path is not known yet. Matching on the path keeps another object's User_Stats from being
    // taken for the local player's.
    for (auto& obj : dump["objects"])
        if (obj["path"] == local)
            for (auto& c : obj["components"])
                if (c["type"] == "User_Stats") fighter = &c["fields"];
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ((*manager)["RoundStarted"], true);
    EXPECT_EQ((*manager)["bellplayed"], true);
    EXPECT_LT((*manager)["minutes"].get<float>(), 3.0f) << "the clock runs";
    EXPECT_EQ((*fighter)["Dir"], 1.0) << "the held key walks the fighter in";
    EXPECT_EQ((*fighter)["SetInput"], true);
    EXPECT_LT(lowestStamina, 100.0f) << "punching costs stamina";
}

}  // namespace
}  // namespace rh::app
