// The fight scene's screens and exits as a player reaches them: the touch
// buttons and stick, pause and resume by button, Escape and pad, the win
// and lose screens after a knockout, and the exits that pay the reward and
// unlock the next level.
#include <gtest/gtest.h>

#include "../RowName.h"
#include "MatchHost.h"
#include "ads/ADManager.h"
#include "common/PrefKeys.h"
#include "controls/LeftAndroidController.h"
#include "fighters/AIControlInput.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseAdScreens.h"
#include "platform/components/Animator.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rh::test {
namespace {

// Takes the fight scene's buttons, stick, pause screen and result screens through the input a
// player has, and checks what is left behind: time scale, focus, ads, stored cash and unlocked
// level, and the scene that comes next. Fight boots the match and supplies the steps. A tap acts
// at once, a key on the next frame. An exit's interstitial then holds the app, so the next scene
// is there only after closeAd and one more frame. Where a test expects an ad it first calls
// waitForInterstitial, since a shown ad has to be loaded again. The paths must match the scene's
// object tree.
constexpr const char* kPauseBtn = "hud/game_screen/pause_btn";
constexpr const char* kResumeBtn = "hud/pause_screen/pause_panel/resume_btn";
constexpr const char* kRestartBtn = "hud/pause_screen/pause_panel/restart_btn";
constexpr const char* kPauseHomeBtn = "hud/pause_screen/pause_panel/pause_home_btn";
constexpr const char* kNextBtn = "hud/win_screen/win_panel/next_btn";
constexpr const char* kWinHomeBtn = "hud/win_screen/win_panel/home_btn";
constexpr const char* kWinRestartBtn = "hud/win_screen/win_panel/win_restart_btn";

// Builds the stored state for a ladder fight. The numbers are captured by value, because the
// returned function runs later, when the match is set up, and the arguments are gone by then.
MatchHost::Preset levelMode(int level, int unlock, int reward, int cash) {
    return [=](PrefStore& p) {
        p.setInt(prefkeys::kSelectEnemyMod, 1);
        p.setInt(prefkeys::kLevel, level);
        p.setInt(prefkeys::kUnlockLevel, unlock);
        p.setInt(prefkeys::kReward, reward);
        p.setInt(prefkeys::kCash, cash);
    };
}

// Owns one match and the actions the tests are written in. The helpers look objects up by path on
// each call and keep no pointers, so they go on working after the scene has been loaded again.
class Fight {
public:
    explicit Fight(const MatchHost::Preset& preset = {}, bool touch = false) : match("OfflineFight", preset) {
        // Every exit's ad shows here: the frequency cap has tests of its own.
        match.adsUncapped = true;
        std::string err;
        // Fatal assertions cannot be used in a constructor, so a failed boot is kept in this flag
        // and each test asserts it before touching the match.
        booted = match.boot(err);
        EXPECT_TRUE(booted) << err;
        if (!booted) return;
        // The scheme has to change after boot, when the manager exists, and before the first
        // frame, so that this frame already runs with touch controls.
        if (touch) match.manager().ControlScheme = ControlSetUp::Mobile;
        match.frame();
    }
    GameObject* at(const char* path) { return match.engine().findByPath(path); }
    // A missing object counts as not shown. Activity is asked of the whole chain of parents, so an
    // active button on a hidden screen is not shown either.
    bool shown(const char* path) {
        GameObject* o = at(path);
        return o && o->activeInHierarchy();
    }
    // The path must name an existing object with a RectTransform, as the lookup is not checked
    // here. tap makes sure of it first through shown.
    glm::vec2 centre(const char* path) {
        return at(path)->getComponent<ui::RectTransform>()->screenRect().center();
    }
    ui::EventSystem& events() { return *ui::EventSystem::current(match.engine()); }
    // A tap on the button as a finger makes it, between two frames.
    void tap(const char* path, int finger = 5) {
        // A failure here ends only the tap and not the calling test, which carries on with its
        // next line.
        ASSERT_TRUE(shown(path)) << path;
        glm::vec2 c = centre(path);
        // Press and release come with no frame between them, and the button acts within these
        // calls. That is why tests can check the time scale or the stored cash straight after a
        // tap.
        events().pointerDown(finger, c.x, c.y);
        events().pointerUp(finger, c.x, c.y);
    }
    float timeScale() { return match.engine().time().timeScale; }
    float gameScreenAlpha() { return at("hud/game_screen")->getComponent<ui::CanvasGroup>()->alpha; }
    // The opponent (or the player) drops and the knockout runs as in a match,
    // up to the frame on which the end screen first shows.
    void knockOut(User_Stats& s) {
        // Health is set to zero directly, with no blow. The end screen has to show within 30
        // frames, and that moment becomes the start for waitForResult.
        s.Health = 0.0f;
        EXPECT_TRUE(match.runUntil([&] { return shown("hud/end_screen"); }, 30, 1.0f / 60));
        knockoutTime = match.engine().time().gameTime;
    }
    // Frames until the result screen shows; the game time since the knockout.
    double waitForResult(const char* screen) {
        // Call knockOut first, since it sets the time this counts from. The wait gives up after
        // 1800 frames, and the result is in game time, not in frames or real seconds.
        EXPECT_TRUE(match.runUntil([&] { return shown(screen); }, 60 * 30, 1.0f / 60)) << screen;
        return match.engine().time().gameTime - knockoutTime;
    }
    double knockoutTime = 0.0;
    int prefInt(std::string_view key) { return match.prefs().getInt(key); }

    // The full-screen house ad over the game, as the player sees it.
    bool adShowing() { return ads::AdNetwork::current()->screens().fullScreenShowing(); }
    // Waits for the ad's close button and taps it, as a player would.
    void closeAd() {
        const char* close = "HouseAds/FullScreen/Interstitial/Close";
        // The close button is not there from the start of the ad, so up to 300 frames may pass
        // before it can be tapped. The frame after the tap lets the ad go away.
        ASSERT_TRUE(match.runUntil([&] { return shown(close); }, 60 * 5, 1.0f / 60)) << "a close button";
        tap(close);
        match.frame();
        EXPECT_FALSE(adShowing());
    }
    // The interstitial is loaded again (after one was shown and closed).
    void waitForInterstitial() {
        // Loaded alone is not enough: the ad must also not be on screen, or the next press would
        // find the old one still up. The state may hold no interstitial yet, hence the null test.
        ASSERT_TRUE(match.runUntil(
            [&] {
                auto& st = ADManager::State();
                return st.interstitial && st.interstitial->isLoaded() && !st.interstitial->showing();
            },
            60 * 5, 1.0f / 60));
    }

    MatchHost match;
    bool booted = false;
};

// ---------------------------------------------------------------- buttons

struct ButtonCall {
    // One row calls a manager method by name with a number and says what the flag must be
    // afterwards. Just the value 1 turns a flag on; 0, 2 and -1 turn it off.
    const char* method;
    int value;
    bool set;
    // A pointer to member lets a single test body serve Punch, Kick, Block and Dodge.
    bool User_Stats::*flag;
};
void PrintTo(const ButtonCall& c, std::ostream* os) { *os << c.method << "_" << c.value; }

class ActionButtons : public ::testing::TestWithParam<ButtonCall> {};

TEST_P(ActionButtons, OnlyOneSetsTheFlagAndItStays) {
    Fight f;
    ASSERT_TRUE(f.booted);
    User_Stats& s = f.match.local();
    s.Stamina = 0.0f;  // the buttons test neither stamina nor state
    // The flag starts at the opposite of the expected value, so the call has to write it. For
    // PunchFunc with 2 it starts on and must be turned off.
    s.*GetParam().flag = !GetParam().set;
    ASSERT_TRUE(f.match.manager().callMethod(GetParam().method, MethodArg(GetParam().value)));
    EXPECT_EQ(s.*GetParam().flag, GetParam().set);
}

INSTANTIATE_TEST_SUITE_P(Values, ActionButtons,
                         ::testing::Values(ButtonCall{"PunchFunc", 1, true, &User_Stats::Punch},
                                           ButtonCall{"PunchFunc", 0, false, &User_Stats::Punch},
                                           ButtonCall{"PunchFunc", 2, false, &User_Stats::Punch},
                                           ButtonCall{"KickFunc", 1, true, &User_Stats::Kick},
                                           ButtonCall{"KickFunc", -1, false, &User_Stats::Kick},
                                           ButtonCall{"BlockFunc", 1, true, &User_Stats::Block},
                                           ButtonCall{"BlockFunc", 0, false, &User_Stats::Block},
                                           ButtonCall{"DodgeFunc", 1, true, &User_Stats::Dodge},
                                           ButtonCall{"DodgeFunc", 2, false, &User_Stats::Dodge}),
                         ::rh::test::RowName{});

// The on-screen punch button held by one finger while another holds the
// stick forward: the fighter walks in and keeps punching through its animator.
TEST(TouchScheme, StickAndHeldPunchTogether) {
    // The empty preset keeps the default stored values, and the second argument turns on the touch
    // controls.
    Fight f({}, true);
    ASSERT_TRUE(f.booted);
    ASSERT_TRUE(f.match.startRound(1.0f / 60));
    ASSERT_TRUE(f.shown("hud/mobile_controls/punch_btn"));
    auto* anim = f.match.manager().LocalPlayer->getComponent<Animator>();
    const glm::vec3 start = f.match.manager().LocalPlayer->root()->transform().position();
    // Finger 1 lands on the stick and finger 2 on the punch button. The different numbers are what
    // keeps the two presses apart.
    f.events().pointerDown(1, 150, 200);
    f.events().pointerMove(1, 150, 300);  // full forward
    glm::vec2 punch = f.centre("hud/mobile_controls/punch_btn");
    f.events().pointerDown(2, punch.x, punch.y);
    int punchingFrames = 0;
    for (int i = 0; i < 120; ++i) {
        f.match.frame(1.0f / 60);
        EXPECT_TRUE(f.match.local().Punch) << "held on frame " << i;
        // Full forward on the stick reads as -1, so the sign runs against what one might expect.
        EXPECT_FLOAT_EQ(f.match.local().Speed, -1.0f);
        if (anim->getBool("Punch")) ++punchingFrames;
    }
    EXPECT_EQ(punchingFrames, 120) << "the flag reaches the animator on every frame";
    const glm::vec3 now = f.match.manager().LocalPlayer->root()->transform().position();
    EXPECT_GT(glm::distance(start, now), 0.2f) << "the stick walks the fighter";
    // The fingers are lifted one at a time, to show that releasing the button ends the punch
    // without letting go of the stick.
    f.events().pointerUp(2, punch.x, punch.y);
    f.match.frame(1.0f / 60);
    EXPECT_FALSE(f.match.local().Punch);
    EXPECT_FLOAT_EQ(f.match.local().Speed, -1.0f) << "the stick's finger is still down";
    f.events().pointerUp(1, 150, 300);
    f.match.frame(1.0f / 60);
    EXPECT_EQ(f.match.local().Speed, 0.0f);
}

TEST(TouchScheme, TheStickStopsWithTheTimeOut) {
    Fight f({}, true);
    ASSERT_TRUE(f.booted);
    ASSERT_TRUE(f.match.startRound(1.0f / 60));
    f.events().pointerDown(1, 150, 200);
    f.events().pointerMove(1, 150, 300);
    f.match.frame(1.0f / 60);
    ASSERT_FLOAT_EQ(f.match.local().Speed, -1.0f);
    f.match.manager().minutes = 0.0f;
    // Half a frame is left on the clock, so the next frame of 1/60 s is sure to run it out.
    f.match.manager().seconds = 0.5f / 60;
    f.match.frame(1.0f / 60);
    ASSERT_TRUE(f.match.manager().TimeOut);
    // The speed is read one frame after TimeOut was set. The finger has not been lifted, so the
    // stop has to come from the match and not from the stick.
    f.match.frame(1.0f / 60);
    EXPECT_EQ(f.match.local().Speed, 0.0f) << "the finger still holds the stick forward";
}

// ---------------------------------------------------------------- pause

TEST(Pause, TheButtonFreezesTheFightAndResumeThawsIt) {
    Fight f;
    ASSERT_TRUE(f.booted);
    ASSERT_TRUE(f.match.startRound(1.0f / 60));
    f.match.frames(30);
    // The second round shows that pausing works again after a resume, its ad included.
    for (int round = 0; round < 2; ++round) {
        f.waitForInterstitial();
        f.tap(kPauseBtn);
        // Checked with no frame in between: the tap itself stops the time.
        EXPECT_EQ(f.timeScale(), 0.0f);
        EXPECT_TRUE(f.shown("hud/pause_screen"));
        EXPECT_TRUE(f.shown("hud/game_screen")) << "the in-game screen stays active";
        EXPECT_EQ(f.gameScreenAlpha(), 0.0f);
        EXPECT_TRUE(f.adShowing()) << "every pause shows an interstitial (" << round << ")";
        // Taken while paused, as the values that must not change during the 90 frames below.
        const float seconds = f.match.manager().seconds;
        const glm::vec3 enemyAt = f.match.manager().Enemy->root()->transform().position();
        f.closeAd();
        EXPECT_EQ(f.timeScale(), 0.0f) << "the ad leaves the time scale as it was";
        // Frames go on being run, but at time scale zero neither the clock nor the opponent may
        // move.
        f.match.frames(90);
        EXPECT_EQ(f.match.manager().seconds, seconds) << "the clock stands still";
        EXPECT_EQ(f.match.manager().Enemy->root()->transform().position(), enemyAt);
        f.tap(kResumeBtn);
        EXPECT_FALSE(f.adShowing()) << "resuming shows none";
        EXPECT_EQ(f.timeScale(), 1.0f);
        EXPECT_FALSE(f.shown("hud/pause_screen"));
        EXPECT_EQ(f.gameScreenAlpha(), 1.0f);
        f.match.frames(30);
        // The clock counts down, so a smaller number shows that the fight goes on.
        EXPECT_LT(f.match.manager().seconds, seconds);
    }
}

TEST(Pause, EscapeAndThePadsStartPauseAndEscapeResumes) {
    Fight f;
    ASSERT_TRUE(f.booted);
    Input& in = f.match.engine().input();
    // Before the bell the in-game screen is not up: nothing to pause.
    in.keyDown("Escape");
    // A key is noticed when a frame runs, so each press needs a frame between down and up.
    f.match.frame();
    in.keyUp("Escape");
    EXPECT_EQ(f.timeScale(), 1.0f);
    ASSERT_TRUE(f.match.startRound(1.0f / 60));
    for (const char* key : {"Escape", "pad_start"}) {
        // The previous turn of the loop used up an interstitial, and closeAd below would fail if
        // this pause came before a new one was loaded.
        f.waitForInterstitial();
        in.keyDown(key);
        f.match.frame();
        EXPECT_EQ(f.timeScale(), 0.0f) << key;
        EXPECT_TRUE(f.shown("hud/pause_screen")) << key;
        f.match.frames(5);  // held: no toggling back
        EXPECT_TRUE(f.shown("hud/pause_screen")) << key;
        in.keyUp(key);
        f.match.frame();
        // The ad has to go first, because it takes the keys while it covers the screen and the
        // Escape below is meant for the pause screen.
        f.closeAd();
        in.keyDown("Escape");
        f.match.frame();
        in.keyUp("Escape");
        EXPECT_EQ(f.timeScale(), 1.0f) << key;
        EXPECT_FALSE(f.shown("hud/pause_screen")) << key;
        // One frame with the key up, so the next press in the loop counts as a new one and not as
        // a key still held.
        f.match.frame();
    }
}

// Keys alone: Escape pauses, the first button takes the focus, Down and
// Return restart the fight, which starts unfrozen.
TEST(Pause, TheKeyboardAloneRestartsFromThePauseScreen) {
    Fight f;
    ASSERT_TRUE(f.booted);
    ASSERT_TRUE(f.match.startRound(1.0f / 60));
    Input& in = f.match.engine().input();
    f.waitForInterstitial();
    in.keyDown("Escape");
    f.match.frame();
    in.keyUp("Escape");
    f.match.frame();
    EXPECT_TRUE(f.adShowing());
    // The ad takes the keys while it covers the screen: Return closes it
    // once its close button is up.
    ASSERT_TRUE(
        f.match.runUntil([&] { return f.shown("HouseAds/FullScreen/Interstitial/Close"); }, 300, 1.0f / 60));
    // This Return goes to the ad and not to the pause screen behind it, which must still be there
    // afterwards with its first button focused.
    in.keyDown("Return");
    f.match.frame();
    in.keyUp("Return");
    f.match.frame();
    EXPECT_FALSE(f.adShowing());
    EXPECT_TRUE(f.shown("hud/pause_screen"));
    EXPECT_EQ(f.events().focused(), f.at(kResumeBtn));
    in.keyDown("Down");
    f.match.frame();
    in.keyUp("Down");
    EXPECT_EQ(f.events().focused(), f.at(kRestartBtn));
    // The restart has to show an ad of its own, so the one closed above must have been replaced
    // before Return is pressed.
    f.waitForInterstitial();
    // Kept only to compare addresses. Once the scene is loaded again the old manager is gone, and
    // this pointer must not be followed.
    FKManage* before = &f.match.manager();
    in.keyDown("Return");
    f.match.frame();
    in.keyUp("Return");
    // Time runs again as soon as the restart is chosen, while the ad is still up. Otherwise the
    // new fight would start at time scale zero.
    EXPECT_EQ(f.timeScale(), 1.0f);
    // The restart's interstitial pauses the app: the fight loads once it is closed.
    EXPECT_TRUE(f.adShowing());
    f.closeAd();
    // The scene change waits behind the ad and takes place in a frame after it is closed.
    f.match.frame();
    EXPECT_NE(&f.match.manager(), before) << "the fight was loaded again";
    EXPECT_EQ(f.match.engine().activeScene()->name, "OfflineFight");
    const double t = f.match.engine().time().gameTime;
    f.match.frame();
    // A time scale of 1 alone would not show that the new scene runs, so the game time must also
    // move on over a frame.
    EXPECT_GT(f.match.engine().time().gameTime, t) << "the new fight is not frozen";
}

// The hidden in-game screen stays active under the pause screen, but its
// pause button takes neither the focus nor presses.
TEST(Pause, TheHiddenPauseButtonCannotBeReachedFromThePauseScreen) {
    Fight f;
    ASSERT_TRUE(f.booted);
    ASSERT_TRUE(f.match.startRound(1.0f / 60));
    f.tap(kPauseBtn);
    f.closeAd();
    f.match.frame();
    ASSERT_EQ(f.events().focused(), f.at(kResumeBtn));
    Input& in = f.match.engine().input();
    // Several directions are tried from the resume button, as moving the focus could otherwise
    // land on the invisible button above the screen.
    for (const char* key : {"Up", "Right", "Up"}) {
        in.keyDown(key);
        f.match.frame();
        in.keyUp(key);
        EXPECT_NE(f.events().focused(), f.at(kPauseBtn)) << key;
    }
    // An ad must be ready before the press. If none were loaded, its absence afterwards would not
    // show that the press was ignored.
    f.waitForInterstitial();
    glm::vec2 c = f.centre(kPauseBtn);
    f.events().pointerDown(3, c.x, c.y);
    f.events().pointerUp(3, c.x, c.y);
    EXPECT_FALSE(f.adShowing()) << "no second pause under the pause screen";
}

// One row for each way out of the pause screen: the button, the scene it leads to, and whether
// that scene belongs to the menus.
struct PauseExit {
    const char* button;
    const char* nextScene;
    bool toMenus;  // the menus get their top banners back, the fight's smart banner goes
};
void PrintTo(const PauseExit& c, std::ostream* os) { *os << c.button; }

class PauseExits : public ::testing::TestWithParam<PauseExit> {};

TEST_P(PauseExits, LeaveUnfrozenWithTheirAds) {
    Fight f;
    ASSERT_TRUE(f.booted);
    ASSERT_TRUE(f.match.startRound(1.0f / 60));
    // Set to 1 so that both outcomes can be told apart: home must write 0, while a restart must
    // leave the 1 alone.
    f.match.prefs().setInt(prefkeys::kTimeLine, 1);
    ADManager::ShowSmartBanner();  // as the level selection does on the way in
    // The top banners start hidden, so if they are up at the end, the exit brought them back.
    ADManager::HideBannerTop_Left();
    ADManager::HideBannerTop_Right();
    f.tap(kPauseBtn);
    f.closeAd();
    f.waitForInterstitial();
    ASSERT_EQ(f.timeScale(), 0.0f);
    // A banner counts as up once it has a view. The object alone may exist before its ad has
    // loaded.
    auto up = [](const std::shared_ptr<ads::BannerView>& b) { return b && b->view() != nullptr; };
    ASSERT_TRUE(f.match.runUntil([&] { return up(ADManager::State().bannerSmart); }, 120, 1.0f / 60));
    f.tap(GetParam().button);
    EXPECT_EQ(f.timeScale(), 1.0f) << "the next scene does not start frozen";
    EXPECT_TRUE(f.adShowing()) << "every exit shows an interstitial";
    EXPECT_EQ(f.prefInt(prefkeys::kCash), 0) << "plain exits pay nothing";
    f.match.frames(40);  // the banners load, in real time under the ad
    // The two must differ: the smart banner is gone when the exit leads to the menus and still up
    // after a restart.
    EXPECT_NE(up(ADManager::State().bannerSmart), GetParam().toMenus);
    EXPECT_EQ(f.match.engine().activeScene()->name, "OfflineFight")
        << "the ad pauses the app, loads included";
    f.closeAd();
    f.match.frame();
    // The top banners are looked at only now, after the ad is closed and a frame has run. They
    // must be up in the menus and stay down in a new fight.
    EXPECT_EQ(up(ADManager::State().bannerTop_Left), GetParam().toMenus);
    EXPECT_EQ(up(ADManager::State().bannerTop_Right), GetParam().toMenus);
    EXPECT_FALSE(f.match.host().failed()) << f.match.host().error();
    EXPECT_EQ(f.match.engine().activeScene()->name, GetParam().nextScene);
    EXPECT_EQ(f.prefInt(prefkeys::kTimeLine), GetParam().toMenus ? 0 : 1)
        << "home opens the menu without its intro";
}

INSTANTIATE_TEST_SUITE_P(Buttons, PauseExits,
                         ::testing::Values(PauseExit{kRestartBtn, "OfflineFight", false},
                                           PauseExit{kPauseHomeBtn, "main_menu", true}),
                         ::rh::test::RowName{});

// ---------------------------------------------------------------- result

TEST(Result, ALostMatchShowsTheLoseScreenSixSecondsAfterTheKnockout) {
    // Reward 700 is stored on purpose, so the "0" expected on the lose screen cannot come from an
    // empty setting.
    Fight f(levelMode(2, 2, 700, 0));
    ASSERT_TRUE(f.booted);
    ASSERT_TRUE(f.match.startRound(1.0f / 60));
    f.match.frames(20);
    f.knockOut(f.match.local());
    const double took = f.waitForResult("hud/lose_screen");
    EXPECT_GE(took, 6.0 - 1e-6);
    // With frames of 1/60 s the screen may come up to one frame late, so the time must lie from 6
    // s to just under 6.017 s. The lower bound gives way only for rounding.
    EXPECT_LT(took, 6.0 + 1.0 / 60) << "on the first frame that finds the call due";
    EXPECT_FALSE(f.shown("hud/win_screen"));
    auto* reward = f.match.manager().reward_text.get();
    EXPECT_EQ(reward->text, "0") << "the lose screen shows no reward";
    f.match.frames(60);
    EXPECT_TRUE(f.shown("hud/lose_screen")) << "the repeated calls change nothing";
}

// The unlocked level rises only if the level just won is the one after it. Winning level 3 with 2
// unlocked gives 3, while winning level 2 or 1 leaves it at 2.
struct Completion {
    const char* button;
    int level, unlockBefore, unlockAfter;
    // NEXT writes the "complete ok" line and the retry button does not, although both pay the
    // reward and unlock.
    bool logsComplete;
};
void PrintTo(const Completion& c, std::ostream* os) {
    *os << c.button << "_level_" << c.level << "_unlocked_" << c.unlockBefore;
}

class CompletingExits : public ::testing::TestWithParam<Completion> {};

TEST_P(CompletingExits, PayTheRewardAndUnlockOnlyTheNewestLevel) {
    const Completion& c = GetParam();
    // Starts with 40 in cash and a reward of 300, so one payment gives 340 and a second would show
    // as 640.
    Fight f(levelMode(c.level, c.unlockBefore, 300, 40));
    ASSERT_TRUE(f.booted);
    ASSERT_TRUE(f.match.startRound(1.0f / 60));
    f.knockOut(f.match.enemy());
    const double took = f.waitForResult("hud/win_screen");
    EXPECT_GE(took, 6.0 - 1e-6);
    EXPECT_LT(took, 6.0 + 1.0 / 60);
    EXPECT_EQ(f.match.manager().reward_text->text, "300");
    EXPECT_TRUE(f.shown(kNextBtn)) << "level mode offers the next level";
    EXPECT_FALSE(f.shown(kWinHomeBtn));
    // Capturing starts only once the win screen is up, so a matching line must come from the tap
    // and not from the fight before it.
    LogCapture log;
    f.tap(c.button);
    // Read with no frame after the tap: the exit stores the unlock and the cash before anything
    // else is loaded.
    EXPECT_EQ(f.prefInt(prefkeys::kUnlockLevel), c.unlockAfter);
    EXPECT_EQ(f.prefInt(prefkeys::kCash), 340);
    EXPECT_EQ(log.contains("complete ok", LogLevel::Info), c.logsComplete);
    EXPECT_EQ(f.timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, CompletingExits,
                         ::testing::Values(Completion{kNextBtn, 3, 2, 3, true},  // the newest open level
                                           Completion{kNextBtn, 2, 2, 2, true},  // replayed
                                           Completion{kNextBtn, 1, 2, 2, true},  // older still
                                           Completion{kWinRestartBtn, 3, 2, 3, false},  // retry after a win
                                           Completion{kWinRestartBtn, 1, 2, 2, false}),
                         ::rh::test::RowName{});

TEST(Result, ARandomOpponentWinPaysAThousandAndRunsTheUnlockTest) {
    Fight f([](PrefStore& p) {
        p.setInt(prefkeys::kSelectEnemyMod, 0);
        // Differs from the 1000 expected below, so paying the stored reward by mistake would be
        // caught: cash would be 350 and not 1100.
        p.setInt(prefkeys::kReward, 250);  // what the level selection stored last
        p.setInt(prefkeys::kLevel, 3);
        p.setInt(prefkeys::kUnlockLevel, 2);
        p.setInt(prefkeys::kCash, 100);
        p.setInt(prefkeys::kTimeLine, 1);
    });
    ASSERT_TRUE(f.booted);
    ASSERT_TRUE(f.match.startRound(1.0f / 60));
    f.knockOut(f.match.enemy());
    f.waitForResult("hud/win_screen");
    EXPECT_EQ(f.match.manager().reward_text->text, "1000");
    EXPECT_FALSE(f.shown(kNextBtn)) << "no next level against a random opponent";
    EXPECT_TRUE(f.shown(kWinHomeBtn));
    f.tap(kWinHomeBtn);
    EXPECT_EQ(f.prefInt(prefkeys::kCash), 1100);
    // The unlock rule runs for a random opponent too. The stored level 3 follows the unlocked 2,
    // so 3 becomes the newest level.
    EXPECT_EQ(f.prefInt(prefkeys::kUnlockLevel), 3);
    EXPECT_EQ(f.prefInt(prefkeys::kTimeLine), 0);
}

TEST(Result, TheWinScreenIsDrivenByKeysAlone) {
    Fight f(levelMode(1, 0, 120, 0));
    ASSERT_TRUE(f.booted);
    ASSERT_TRUE(f.match.startRound(1.0f / 60));
    f.knockOut(f.match.enemy());
    f.waitForResult("hud/win_screen");
    // The focus is given in a frame after the screen appears, so it cannot be checked straight
    // away.
    f.match.frame();
    EXPECT_EQ(f.events().focused(), f.at(kNextBtn)) << "the first button takes the focus";
    Input& in = f.match.engine().input();
    // Left goes to the retry button and Right comes back. Both would pay and unlock, so the focus
    // is checked on the way.
    in.keyDown("Left");
    f.match.frame();
    in.keyUp("Left");
    EXPECT_EQ(f.events().focused(), f.at(kWinRestartBtn));
    in.keyDown("Right");
    f.match.frame();
    in.keyUp("Right");
    // The pad's button presses NEXT here without any pointer. Level 1 follows an unlocked 0 and
    // becomes 1, and the reward of 120 goes onto empty cash.
    in.keyDown("pad_a");
    f.match.frame();
    in.keyUp("pad_a");
    EXPECT_EQ(f.prefInt(prefkeys::kUnlockLevel), 1);
    EXPECT_EQ(f.prefInt(prefkeys::kCash), 120);
}

}  // namespace
}  // namespace rh::test
