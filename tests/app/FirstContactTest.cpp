// What a player meets on first running the game from a terminal: version,
// help with the scenes, one clear message for a wrong scene, a line saying
// what a headless run did, a match instead of an invisible window when there
// is no display, and exit statuses that tell usage errors from data errors.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "GameBinary.h"
#include "app/BuildScenes.h"

namespace rh::app {
namespace {
using test::runGame;

size_t lineCount(const std::string& text) { return size_t(std::count(text.begin(), text.end(), '\n')); }

class GameBinary : public ::testing::Test {
protected:
    std::string data() {
        auto dir =
            std::filesystem::temp_directory_path() / ("rh-first-contact-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return "--data-dir " + dir.string();
    }
    void TearDown() override {
        std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                    ("rh-first-contact-" + std::to_string(::getpid())));
    }
};

// Every scene that the README offers with --scene opens: it is in the build
// list and a short headless run of it ends well.
TEST_F(GameBinary, EveryReadmeSceneOpens) {
    const std::string readme = test::slurp(std::filesystem::path(RH_ASSET_DIR).parent_path() / "README.md");
    std::set<std::string> offered;
    const std::regex flag("`--scene ([A-Za-z_]+)");
    for (auto it = std::sregex_iterator(readme.begin(), readme.end(), flag); it != std::sregex_iterator();
         ++it)
        offered.insert((*it)[1]);
    ASSERT_GE(offered.size(), 4u);
    for (const std::string& scene : offered) {
        auto r = runGame("--headless --scene " + scene + " --frames 5 --ads off " + data());
        EXPECT_EQ(r.status, 0) << scene << ": " << r.err;
    }
}

TEST_F(GameBinary, VersionIsOneLine) {
    auto r = runGame("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with("roundhouse 0.")) << r.out;
    EXPECT_EQ(lineCount(r.out), 1u);
}

TEST_F(GameBinary, HelpListsEveryScene) {
    auto r = runGame("--help");
    EXPECT_EQ(r.status, 0);
    auto scenes = buildScenes({});
    ASSERT_GE(scenes.size(), 4u);
    EXPECT_NE(r.out.find("Scenes (--scene): " + sceneListText(scenes)), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("--version"), std::string::npos);
}

TEST_F(GameBinary, AnUnknownSceneIsOneMessageListingTheScenes) {
    auto r = runGame("--headless --scene OfflineFite " + data());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(lineCount(r.err), 1u) << r.err;
    EXPECT_NE(r.err.find("no scene 'OfflineFite'"), std::string::npos) << r.err;
    for (const auto& scene : buildScenes({})) EXPECT_NE(r.err.find(scene), std::string::npos) << scene;
}

struct Usage {
    const char* args;
    int status;
};

// Usage errors are 2 whatever CLI11 calls them; the range edges are usage too.
TEST_F(GameBinary, ExitStatusTellsUsageFromData) {
    const Usage cases[] = {
        {"--no-such-flag", 2},
        {"--frames x", 2},
        {"--frames -1", 2},
        {"--fps 0.99", 2},
        {"--report xml", 2},
        {"--headless --frames 0", 0},
        {"--headless --fps 1 --frames 1", 0},
        {"--headless --frames 2 --assets " RH_BROKEN_ASSETS, 1},
    };
    for (const auto& c : cases) {
        auto r = runGame(std::string(c.args) + " " + data());
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
    }
}

TEST_F(GameBinary, AHeadlessRunWithoutReportOrDumpSaysWhatItDidInOneLine) {
    auto r = runGame("--headless --scene OfflineFight --frames 90 " + data());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lineCount(r.out), 1u) << r.out;
    EXPECT_NE(r.out.find("ran 90 frames (1.5 s of game time"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("'OfflineFight'"), std::string::npos) << r.out;
    // With a report the report is the whole output.
    auto reported = runGame("--headless --scene OfflineFight --frames 90 --report json " + data());
    EXPECT_TRUE(nlohmann::json::accept(reported.out)) << reported.out;
}

TEST_F(GameBinary, WithNoDisplayTheGameSaysSoAndPlaysAHeadlessMatch) {
    auto r = runGame("--frames 120 " + data(), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("playing a headless match"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("window:"), std::string::npos) << "no invisible window: " << r.err;
    auto report = nlohmann::json::parse(r.out);
    EXPECT_TRUE(report.is_object()) << r.out;
}

}  // namespace
}  // namespace rh::app
