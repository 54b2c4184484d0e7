// F3 shows the frame-time overlay and F3 again hides it: a played key as
// an input script feeds it, through the engine's input, into the overlay
// text the screens draw.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../TempDir.h"
#include "app/FrameTimeOverlay.h"
#include "app/GameHost.h"
#include "platform/core/Log.h"
#include "platform/ui/Overlay.h"

namespace rh::app {
namespace {

std::vector<std::string> overlayLines() {
    std::vector<std::string> lines;
    for (const auto& t : ui::Overlay::items()) lines.push_back(t.text);
    return lines;
}

bool hasLineWithNumber(const std::vector<std::string>& lines, const std::string& label) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.rfind(label, 0) == 0 && std::any_of(l.begin() + long(label.size()), l.end(), [](char c) {
                   return std::isdigit(static_cast<unsigned char>(c)) && c != '0';
               });
    });
}

// The shipped fight, headless, fed `keys` as its input script.
AppOptions fightWithKeys(const rh::test::TempDir& dir, const char* keys) {
    setLogToStderr(false);
    std::ofstream(dir / "keys.txt") << keys;
    AppOptions o;
    o.headless = true;
    o.scene = "OfflineFight";
    o.dataDir = dir.string();
    o.inputScript = (dir / "keys.txt").string();
    o.quiet = true;
    return o;
}

TEST(FrameTimeOverlay, F3ShowsFramesPerSecondAndUpdateTimeAndF3HidesThem) {
    const rh::test::TempDir dir("frametimes");
    const AppOptions o = fightWithKeys(dir, "2 down F3\n3 up F3\n60 down F3\n61 up F3\n");
    GameHost host(o);
    std::string err;
    ASSERT_TRUE(host.boot(err)) << err;

    host.frame();
    EXPECT_FALSE(host.frameTimes().shown());
    EXPECT_TRUE(overlayLines().empty()) << "nothing shows before F3";
    while (host.framesRun() < 50) host.frame();
    ASSERT_TRUE(host.frameTimes().shown());
    const auto lines = overlayLines();
    EXPECT_TRUE(hasLineWithNumber(lines, "FPS")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(hasLineWithNumber(lines, "update")) << ::testing::PrintToString(lines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "render     (nothing drawn)"), lines.end())
        << "headless, nothing is drawn: no render or GPU figures are made up";
    while (host.framesRun() < 62) host.frame();
    EXPECT_FALSE(host.frameTimes().shown());
    EXPECT_TRUE(overlayLines().empty()) << "F3 again hides it";
}

double shownFramesPerSecond() {
    for (const auto& t : ui::Overlay::items())
        if (t.text.rfind("FPS", 0) == 0) return std::stod(t.text.substr(3));
    return -1;
}

// The window steps the game by a whole 1/60 s a frame however long the frame
// took, so a slow machine must read as slow: frames of at least 25 ms of wall
// time can never show more than 40 frames a second.
TEST(FrameTimeOverlay, FramesPerSecondAreWallClockFramesNotGameTime) {
    const rh::test::TempDir dir("frametimes_wall");
    const AppOptions o = fightWithKeys(dir, "2 down F3\n3 up F3\n");
    {
        GameHost host(o);
        std::string err;
        ASSERT_TRUE(host.boot(err)) << err;
        while (host.framesRun() < 3) host.frame();
        ASSERT_TRUE(host.frameTimes().shown());
        for (int i = 0; i < 60; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            host.frame();
        }
        const double fps = shownFramesPerSecond();
        EXPECT_GT(fps, 0.0);
        EXPECT_LE(fps, 40.0) << "game time (1/60 s a frame) would read 60";
    }
}

}  // namespace
}  // namespace rh::app
