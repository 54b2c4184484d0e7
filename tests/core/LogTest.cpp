// The written log: repeats from one place collapse into count lines, lines
// are buffered until a warning, a second or the end, and captures see all.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace rh {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::chrono::steady_clock::time_point gNow;
std::chrono::steady_clock::time_point fakeNow() { return gNow; }

// The log written to a file of its own, on a clock the test moves.
class WrittenLog : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rh-log-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        finishLog();
        gNow = std::chrono::steady_clock::time_point{} + 1000s;
        setLogClock(fakeNow);
        setLogToStderr(false);
        ASSERT_TRUE(setLogFile((dir_ / "game.log").string()));
    }
    void TearDown() override {
        setLogFile("");
        setLogClock(nullptr);
        setLogToStderr(true);
        fs::remove_all(dir_);
    }
    // What the file holds now, without flushing anything.
    std::vector<std::string> written() const {
        std::vector<std::string> lines;
        std::ifstream in(dir_ / "game.log");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::vector<std::string> flushed() const {
        flushLog();
        return written();
    }
    fs::path dir_;
};

// One place in the code that says the same thing every frame.
void sayWon() { logInfo("we_won"); }
void sayLost() { logInfo("we_lose"); }
void sayFrom(const std::string& text) { logInfo(text); }

TEST_F(WrittenLog, RepeatsFromOnePlaceAreCountedWhenTheyEnd) {
    for (int i = 0; i < 60; ++i) sayWon();
    EXPECT_EQ(flushed(), (std::vector<std::string>{"[info] we_won"})) << "the repeats wait for their count";
    sayFrom("a");
    sayFrom("a");
    sayFrom("b");  // the repeat of "a" ends here
    sayFrom("b");
    finishLog();
    auto lines = written();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::string>{"[info] we_won", "[info] a", "[info] a [×1 more]", "[info] b"}));
    // At the end every repeat still going on is counted.
    EXPECT_EQ(std::set<std::string>(lines.begin() + 4, lines.end()),
              (std::set<std::string>{"[info] we_won [×59 more]", "[info] b [×1 more]"}));
}

TEST_F(WrittenLog, TheSameTextFromAnotherPlaceOrLevelIsWritten) {
    sayWon();
    logInfo("we_won");
    logWarning("we_won");
    sayWon();
    sayLost();
    finishLog();
    EXPECT_EQ(written(), (std::vector<std::string>{"[info] we_won", "[info] we_won", "[warning] we_won",
                                                   "[info] we_lose", "[info] we_won [×1 more]"}));
}

// A repeat that goes on for minutes is written about once a second.
TEST_F(WrittenLog, ALongRepeatIsCountedOnceASecond) {
    sayWon();
    for (int frame = 1; frame < 60; ++frame) {
        gNow += 16667us;
        sayWon();
    }
    gNow += 16ms;  // 0.999 s after the first line
    sayWon();
    EXPECT_EQ(flushed().size(), 1u) << "not before a whole second";
    gNow += 1ms;
    sayWon();
    EXPECT_EQ(flushed(), (std::vector<std::string>{"[info] we_won", "[info] we_won [×61 more]"}));
    gNow += 999ms;
    sayWon();
    EXPECT_EQ(flushed().size(), 2u);
    gNow += 1ms;
    sayFrom("elsewhere");  // the quiet repeat is counted on the next line written anywhere
    EXPECT_EQ(flushed().back(), "[info] we_won [×1 more]");
}

TEST_F(WrittenLog, InfoLinesWaitUntilAWarningOrASecondAndCapturesSeeEveryLine) {
    LogCapture capture;
    sayWon();
    sayWon();
    sayLost();
    EXPECT_TRUE(written().empty()) << "information lines are buffered";
    logWarning("joystick has no pointer event relay");
    EXPECT_EQ(written(), (std::vector<std::string>{"[info] we_won", "[info] we_lose",
                                                   "[warning] joystick has no pointer event relay"}));
    EXPECT_EQ(capture.entries().size(), 4u) << "captures are not collapsed";

    sayFrom("Joined Lobby");
    gNow += 999ms;
    sayFrom("Joined Room");
    EXPECT_EQ(written().size(), 3u);
    gNow += 1ms;
    sayFrom("complete ok");
    // The lines a second old are flushed with the next, with the count of the
    // repeat of "we_won" that went quiet a second ago.
    EXPECT_EQ(written(), (std::vector<std::string>{"[info] we_won", "[info] we_lose",
                                                   "[warning] joystick has no pointer event relay",
                                                   "[info] Joined Lobby", "[info] Joined Room",
                                                   "[info] complete ok", "[info] we_won [×1 more]"}));
}

// A line with nothing after it (a running game that went quiet) still reaches
// the file within a second, for whoever follows the log.
TEST_F(WrittenLog, AQuietLogIsFlushedOnceItsLineIsASecondOld) {
    sayFrom("Joined Room");
    sayWon();
    sayWon();
    gNow += 999ms;
    flushStaleLog();
    EXPECT_TRUE(written().empty());
    gNow += 1ms;
    flushStaleLog();
    EXPECT_EQ(written(),
              (std::vector<std::string>{"[info] Joined Room", "[info] we_won", "[info] we_won [×1 more]"}));
}

}  // namespace
}  // namespace rh
