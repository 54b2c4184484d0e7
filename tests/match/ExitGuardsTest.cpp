// Exits and pauses that cannot be tripped: presses that land on the same
// frame as an exit, or on the knockout frame, through the real screens,
// keys and fingers.
#include <gtest/gtest.h>

#include "MatchHost.h"
#include "app/InputScript.h"
#include "app/ScriptPlayer.h"
#include "common/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

namespace rh::test {
namespace {

constexpr float kDt = 1.0f / 60;
constexpr const char* kPauseBtn = "hud/game_screen/pause_btn";
constexpr const char* kNextBtn = "hud/win_screen/win_panel/next_btn";
constexpr const char* kWinRestartBtn = "hud/win_screen/win_panel/win_restart_btn";
constexpr const char* kRestartBtn = "hud/pause_screen/pause_panel/restart_btn";
constexpr const char* kPauseHomeBtn = "hud/pause_screen/pause_panel/pause_home_btn";

class GuardedFight {
public:
    GuardedFight()
        : match("OfflineFight", [](PrefStore& p) {
              p.setInt(prefkeys::kSelectEnemyMod, 1);
              p.setInt(prefkeys::kLevel, 1);
              p.setInt(prefkeys::kUnlockLevel, 0);
              p.setInt(prefkeys::kReward, 300);
              p.setInt(prefkeys::kCash, 40);
          }) {
        std::string err;
        booted = match.boot(err) && match.startRound(kDt);
        EXPECT_TRUE(booted) << err;
    }
    GameObject* at(const char* path) { return match.engine().findByPath(path); }
    bool shown(const char* path) {
        GameObject* o = at(path);
        return o && o->activeInHierarchy();
    }
    ui::EventSystem& events() { return *ui::EventSystem::current(match.engine()); }
    // A finger's tap on the button, between two frames.
    void tap(const char* path, int finger) {
        ui::layoutNow(match.engine());
        glm::vec2 c = at(path)->getComponent<ui::RectTransform>()->screenRect().center();
        events().pointerDown(finger, c.x, c.y);
        events().pointerUp(finger, c.x, c.y);
    }
    void play(const std::string& text) {
        app::InputScript script;
        std::string err;
        ASSERT_TRUE(script.parse(text, err)) << err;
        match.host().script()->setScript(std::move(script));
    }
    int cash() { return match.prefs().getInt(prefkeys::kCash); }
    bool paused() { return shown("hud/pause_screen"); }

    MatchHost match;
    bool booted = false;
};

int countOf(const LogCapture& log, const std::string& text) {
    int n = 0;
    for (auto& e : log.entries())
        if (e.text == text) ++n;
    return n;
}

// Two exits taken on one frame: the first one wins, the screen takes no
// further press, and the reward is paid once.
TEST(ExitGuards, TwoCompletingExitsOnOneFramePayOnce) {
    GuardedFight f;
    ASSERT_TRUE(f.booted);
    f.match.enemy().Health = 0.0f;
    ASSERT_TRUE(f.match.runUntil([&] { return f.shown(kNextBtn); }, 60 * 10, kDt));
    f.match.frame(kDt);
    ASSERT_EQ(f.events().focused(), f.at(kNextBtn));
    LogCapture log;
    // A click on NEXT, a click on RETRY and Return on the focused NEXT, all
    // reaching the game on one frame (as the window delivers them), then a
    // late click on the next frame.
    const std::uint64_t n = f.match.engine().frameCount() + 1;
    f.play(std::to_string(n) + " click " + kNextBtn + "\n" + std::to_string(n) + " click " + kWinRestartBtn +
           "\n" + std::to_string(n) + " down Return\n" + std::to_string(n + 1) + " up Return\n");
    f.match.frame(kDt);
    EXPECT_FALSE(f.match.host().failed()) << f.match.host().error();
    f.match.frame(kDt);
    EXPECT_EQ(f.cash(), 340) << "paid once";
    EXPECT_EQ(countOf(log, "complete ok"), 1);
    EXPECT_EQ(f.match.prefs().getInt(prefkeys::kUnlockLevel), 1);
    EXPECT_EQ(f.match.engine().activeScene()->name, "LevelSelection") << "NEXT, the first exit, goes on";
}

TEST(ExitGuards, APauseScreenExitTakesNoSecondPress) {
    GuardedFight f;
    ASSERT_TRUE(f.booted);
    f.tap(kPauseBtn, 2);
    f.match.frame(kDt);
    ASSERT_TRUE(f.paused());
    f.match.prefs().setInt(prefkeys::kTimeLine, 1);
    f.tap(kRestartBtn, 2);
    f.tap(kPauseHomeBtn, 3);
    f.match.frame(kDt);
    EXPECT_EQ(f.match.engine().activeScene()->name, "OfflineFight") << "the restart, pressed first";
    EXPECT_EQ(f.match.prefs().getInt(prefkeys::kTimeLine), 1) << "home did not run";
}

struct PausePress {
    const char* name;
    const char* key;  // null: the pause button
};
void PrintTo(const PausePress& p, std::ostream* os) { *os << p.name; }

class KnockoutFramePause : public ::testing::TestWithParam<PausePress> {};

// The blow that decides the round lands; a pause pressed on that very frame
// is refused, so the slow-motion finish and the win screen come as always.
TEST_P(KnockoutFramePause, IsRefusedAndTheResultComes) {
    GuardedFight f;
    ASSERT_TRUE(f.booted);
    f.match.frames(20, kDt);
    f.match.enemy().Health = 0.0f;  // the blow of this frame
    Input& in = f.match.engine().input();
    if (GetParam().key)
        in.keyDown(GetParam().key);
    else
        f.tap(kPauseBtn, 2);
    f.match.frame(kDt);
    if (GetParam().key) in.keyUp(GetParam().key);
    EXPECT_FALSE(f.paused());
    EXPECT_NE(f.match.engine().time().timeScale, 0.0f);
    // Later presses while the fighter is down change nothing either.
    for (int i = 0; i < 3; ++i) {
        in.keyDown("Escape");
        f.match.frame(kDt);
        in.keyUp("Escape");
        f.match.frame(kDt);
        EXPECT_FALSE(f.paused());
    }
    ASSERT_TRUE(f.match.runUntil([&] { return f.shown(kNextBtn); }, 60 * 10, kDt));
    EXPECT_FALSE(f.paused());
    EXPECT_EQ(f.match.engine().time().timeScale, 1.0f) << "the slow motion has ended";
    in.keyDown("Escape");
    f.match.frame(kDt);
    in.keyUp("Escape");
    EXPECT_FALSE(f.paused()) << "nor over the win screen";
}

INSTANTIATE_TEST_SUITE_P(Presses, KnockoutFramePause,
                         ::testing::Values(PausePress{"Escape", "Escape"},
                                           PausePress{"PadStart", "pad_start"},
                                           PausePress{"PauseButton", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rh::test
