// The REPLAY button of the result screens: the fight just fought plays again
// from what the run received and ends on the same result screen, every
// object, field and preference the same as at the end of the fight itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/FightReplay.h"
#include "app/GameHost.h"
#include "app/RunDump.h"
#include "match/ReplayButton.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

namespace rh::app {
namespace {
namespace fs = std::filesystem;

std::uint64_t fnv1a(const std::string& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

// The dump's hash without the run's frame counters, which a replay moves on.
std::uint64_t dumpHash(GameHost& host) {
    nlohmann::json j = dumpRun(host);
    j.erase("frame");
    j.erase("framesRun");
    return fnv1a(j.dump());
}

struct ReplayCase {
    const char* name;
    std::uint64_t seed;
    bool aiBoth;
    const char* script;  // the run's own input: a human at the keyboard
    const char* screen;  // the result screen the fight ends on
};

void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }

// Walks in, throws irregular blows, guards, pauses the fight once.
const char* kHandPlayed = R"(# a hand-played fight
@OfflineFight 200 axis Vertical 0.8
@OfflineFight 251 axis Vertical 0
@OfflineFight 262 down J
@OfflineFight 266 up J
@OfflineFight 281 down J
@OfflineFight 284 up J
@OfflineFight 300 down K
@OfflineFight 309 up K
@OfflineFight 347 down L
@OfflineFight 401 up L
@OfflineFight 402 click hud/game_screen/pause_btn
@OfflineFight 460 click hud/pause_screen/pause_panel/resume_btn
@OfflineFight 470 axis Horizontal -0.6
@OfflineFight 497 axis Horizontal 0.35
@OfflineFight 530 down J
@OfflineFight 533 up J
@OfflineFight 560 down K
@OfflineFight 563 up K
@OfflineFight 600 axis Horizontal 0
)";

// In the computer's hands, with a pause in the middle.
const char* kAttract = R"(@OfflineFight 402 click hud/game_screen/pause_btn
@OfflineFight 460 click hud/pause_screen/pause_panel/resume_btn
)";

class FightReplayFromTheResultScreen : public ::testing::TestWithParam<ReplayCase> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("rh-fight-replay-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        setLogToStderr(false);
    }
    void TearDown() override {
        setLogToStderr(true);
        fs::remove_all(dir_);
    }
    std::unique_ptr<GameHost> boot(const ReplayCase& c) {
        AppOptions o;
        o.headless = true;
        o.scene = "OfflineFight";
        o.adsOff = true;
        o.seed = c.seed;
        o.seedGiven = true;
        o.aiBoth = c.aiBoth;
        o.dataDir = (dir_ / "data").string();
        o.prefs = {"Select_Enemy_Mod=1", "Level=1", "Reward=250"};
        const fs::path script = dir_ / "script.txt";
        // The second replay (the fight's third load) is skipped part-way.
        std::ofstream(script) << c.script << "@OfflineFight#3 300 down Escape\n";
        o.inputScript = script.string();
        auto host = std::make_unique<GameHost>(o);
        std::string err;
        EXPECT_TRUE(host->boot(err)) << err;
        return host;
    }
    static bool resultShowing(GameHost& host) {
        auto* b = host.engine().findObjectOfType<ReplayButton>();
        return b && b->resultShowing();
    }
    static void click(GameHost& host, const std::string& path) {
        ui::layoutNow(host.engine());
        GameObject* o = host.engine().findByPath(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path << " is hidden";
        glm::vec2 c = o->getComponent<ui::RectTransform>()->screenRect().center();
        auto* events = ui::EventSystem::current(host.engine());
        events->pointerDown(-1, c.x, c.y);
        events->pointerUp(-1, c.x, c.y);
    }
    fs::path dir_;
};

TEST_P(FightReplayFromTheResultScreen, EndsOnTheSameDumpAsTheFight) {
    const ReplayCase& c = GetParam();
    auto host = boot(c);
    ASSERT_TRUE(host);
    for (int i = 0; i < 40000 && !resultShowing(*host) && !host->failed(); ++i) host->frame();
    ASSERT_TRUE(resultShowing(*host)) << "the fight never ended";
    ASSERT_FALSE(host->failed()) << host->error();
    const std::string screen = std::string("hud/") + c.screen;
    ASSERT_TRUE(host->engine().findByPath(screen)->activeInHierarchy())
        << "the fight ended on another screen";
    const long fightFrames = host->framesRun();
    const std::uint64_t fight = dumpHash(*host);

    for (int replay = 0; replay < 2; ++replay) {
        const std::string prefix = std::string(c.screen).substr(0, std::string(c.screen).find('_'));
        click(*host, screen + "/" + prefix + "_replay_btn");
        host->frame();
        ASSERT_TRUE(host->replay().replaying());
        EXPECT_FALSE(resultShowing(*host)) << "the fight did not start again";
        long frames = 0;
        for (; frames < 40000 && host->replay().replaying() && !host->failed(); ++frames) {
            host->frame();
            // The second replay is skipped part-way by a key of the run's own input
            // (its last line); the key reaches no fighter.
            if (replay == 1 && frames == 300) {
                EXPECT_TRUE(host->replay().skipping());
            }
        }
        ASSERT_FALSE(host->replay().replaying()) << "the replay never ended";
        EXPECT_TRUE(resultShowing(*host));
        EXPECT_NEAR(double(frames), double(fightFrames), 5.0) << "the replay is not as long as the fight";
        EXPECT_EQ(dumpHash(*host), fight) << "replay " << replay << " ended elsewhere than the fight";
        host->engine().input().releaseAll();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fights, FightReplayFromTheResultScreen,
    ::testing::Values(ReplayCase{"ComputerOnBothSidesWins", 5, true, kAttract, "win_screen"},
                      ReplayCase{"HandPlayedAgainstTheLadder", 11, false, kHandPlayed, "lose_screen"}),
    [](const ::testing::TestParamInfo<ReplayCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace rh::app
