// Whole runs of the fight scene as QA drives them: the computer on both sides
// up to the win screen and a scripted click on Next that pays and unlocks;
// a touch-scheme run with scripted fingers; SDL's touches and mouse reaching
// the same handlers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../TempDir.h"
#include "ads/ADManager.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "app/HumanLikePlayer.h"
#include "app/MatchWatch.h"
#include "app/PointerRouting.h"
#include "app/RunDump.h"
#include "controls/LeftAndroidController.h"
#include "fighters/User_Stats.h"
#include "match/FKManage.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseAdScreens.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rh::app {
namespace {

rh::test::TempDir tempDir(const std::string& tag) { return rh::test::TempDir("run_" + tag); }

// Returns a pointer into the dump, so the dump must outlive it; null means the key was never
// stored.
const nlohmann::json* pref(const nlohmann::json& dump, const std::string& key) {
    for (auto& e : dump["prefs"])
        if (e["key"] == key) return &e["value"];
    return nullptr;
}

// A missing object and one hidden by an inactive ancestor both read as not shown, so callers can
// poll a path before its screen exists.
bool shown(Engine& e, const char* path) {
    GameObject* o = e.findByPath(path);
    return o && o->activeInHierarchy();
}

// A field of the first component of this type in a run's dump.
const nlohmann::json* dumpedField(const nlohmann::json& dump, const std::string& type,
                                  const std::string& field) {
    // A component of the right type without the field is passed over and the search goes on. The
    // result points into the dump, which must stay alive while it is used.
    for (auto& o : dump["objects"])
        for (auto& c : o["components"])
            if (c["type"] == type && c["fields"].contains(field)) return &c["fields"][field];
    return nullptr;
}

std::string dumpedText(const nlohmann::json& dump, const std::string& path) {
    for (auto& o : dump["objects"])
        if (o["path"] == path)
            for (auto& c : o["components"])
                if (c["type"] == "Text") return c["fields"].value("text", "");
    return "";
}

// The defaults stand when the fight is not won. The first two fields are read from the dump on the
// win screen, the last from the preferences after Next, so a test can tell what was earned from
// what was kept.
struct LadderWin {
    int stars = 0;
    std::string playerFigures;
    int storedStars = 0;
};

// A level-1 ladder fight played by a scripted player through the keyboard,
// headless and fast-forwarded, on to the win screen (read as --dump writes
// it) and out through its Next button.
LadderWin winLevelOne(const std::filesystem::path& dir, PlayerStyle style, std::uint64_t seed) {
    AppOptions o;
    o.headless = true;
    o.scene = "OfflineFight";
    o.dataDir = dir.string();
    o.seed = seed;
    o.prefs = {"Select_Enemy_Mod=1", "Level=1"};
    GameHost host(o);
    std::string err;
    LadderWin w;
    EXPECT_TRUE(host.boot(err)) << err;
    // The scripted player is attached to the engine, so the host has to be booted first.
    EXPECT_TRUE(enableHumanLikePlayer(host.engine(), style));
    Engine& e = host.engine();
    // Either result screen ends the loop; the cap of 14400 frames is four minutes of play at 60
    // frames a second, so a fight that never ends fails instead of hanging.
    while (!shown(e, "hud/win_screen") && !shown(e, "hud/lose_screen") && host.framesRun() < 60 * 240)
        host.frame();
    EXPECT_TRUE(shown(e, "hud/win_screen")) << "seed " << seed << ": the scripted player wins level 1";
    // gtest's ASSERT macros need a void function, so this helper records the failure with EXPECT
    // and returns the defaults itself.
    if (!shown(e, "hud/win_screen")) return w;
    // The dump is taken before the click, while the win screen and its figures are still up.
    const nlohmann::json dump = dumpRun(host);
    if (const nlohmann::json* stars = dumpedField(dump, "FightFigures", "StarsEarned")) w.stars = *stars;
    w.playerFigures = dumpedText(dump, "hud/win_screen/win_figures/win_fig_you");
    // The handler is called directly, without a pointer or hit test; the frame after it lets the
    // game act on the click before the stored stars are read.
    e.findByPath("hud/win_screen/win_panel/next_btn")->getComponent<ui::Button>()->click();
    host.frame();
    w.storedStars = host.prefs().getInt("LevelStars1");
    return w;
}

TEST(FightRun, TwoScriptedLadderWinsKeepTheLevelsBestStars) {
    auto dir = tempDir("stars");
    // Both fights use the same data folder, so the second starts from the preferences the first
    // one left. With 2 stars stored and 1 earned, the store has to stay at 2.
    const LadderWin first = winLevelOne(dir, PlayerStyle::Human, 1);
    EXPECT_EQ(first.stars, 2) << "won with half the health left";
    EXPECT_EQ(first.storedStars, 2);
    // The figures card: the heading, then thrown, landed, blocked,
    // accuracy, the biggest blow and the knockdowns, one a line.
    EXPECT_EQ(first.playerFigures.substr(0, 5), "\nYOU\n") << first.playerFigures;
    EXPECT_NE(first.playerFigures.find('%'), std::string::npos) << first.playerFigures;

    const LadderWin second = winLevelOne(dir, PlayerStyle::Human, 2);
    EXPECT_EQ(second.stars, 1) << "a scrappier win";
    EXPECT_EQ(second.storedStars, 2) << "the level keeps its best";
    std::filesystem::remove_all(dir);
}

TEST(FightRun, TheComputerWinsALevelAndNextPaysAndUnlocks) {
    auto dir = tempDir("ai");
    AppOptions o;
    o.headless = true;
    o.scene = "OfflineFight";
    o.dataDir = dir.string();
    o.aiBoth = true;
    o.seed = 1;
    // The starting values make the payout visible: a cash of 50 plus a reward of 300 must end as
    // 350, and UnlockLevel must go from 0 to 1.
    o.prefs = {"Select_Enemy_Mod=1", "Level=1", "UnlockLevel=0", "Reward=300", "Cash=50"};
    // The exit's interstitial is what is checked here, however short the
    // fight was (the frequency cap has tests of its own).
    o.adsUncapped = true;
    GameHost host(o);
    std::string err;
    ASSERT_TRUE(host.boot(err)) << err;
    Engine& e = host.engine();
    auto* m = e.findObjectOfType<FKManage>(true);
    // A negative time means no knockout seen yet, so the loop below keeps the first frame that
    // shows the end screen and ignores later ones.
    double knockout = -1.0;
    while (!shown(e, "hud/win_screen") && host.framesRun() < 60 * 600) {
        host.frame();
        ASSERT_FALSE(shown(e, "hud/lose_screen")) << "the player's side loses with this seed";
        if (knockout < 0 && shown(e, "hud/end_screen")) knockout = e.time().gameTime;
    }
    ASSERT_TRUE(shown(e, "hud/win_screen"));
    ASSERT_TRUE(m->playerwon);
    // The win screen must follow the end screen by six seconds of game time, give or take one
    // frame, as both moments are sampled once a frame.
    EXPECT_NEAR(e.time().gameTime - knockout, 6.0, 1.0 / 60);
    EXPECT_EQ(m->reward_text->text, "300");

    InputScript click;
    // Script lines count frames from the scene's load, the first being 1. With a scene started at
    // engine frame 1 and a count of 500, this gives 500, and the click is set for 502, still ahead
    // when the script is installed.
    const long sceneFrame = long(e.frameCount() - host.script()->sceneStart("OfflineFight", 1) + 1);
    ASSERT_TRUE(click.parse(
        "@OfflineFight " + std::to_string(sceneFrame + 2) + " click hud/win_screen/win_panel/next_btn\n",
        err))
        << err;
    host.script()->setScript(std::move(click));
    // The capture has to be in place before the two frames that carry out the click, or the
    // message would be missed.
    LogCapture log;
    ads::HouseAdScreens& screens = ads::AdNetwork::current()->screens();
    host.frame();
    host.frame();
    EXPECT_TRUE(log.contains("complete ok", LogLevel::Info));
    EXPECT_TRUE(screens.fullScreenShowing()) << "Next shows an interstitial";
    // The ad pauses the app: the next scene loads once the player has closed it.
    const char* close = "HouseAds/FullScreen/Interstitial/Close";
    // The close button may come up some time after the ad, so up to 300 frames are run for it.
    for (int i = 0; i < 60 * 5 && !shown(e, close); ++i) host.frame();
    ASSERT_TRUE(shown(e, close));
    EXPECT_EQ(e.activeScene()->name, "OfflineFight");
    // Press and release fall in separate frames, so the game sees the key held for one whole frame
    // before it goes up.
    e.input().keyDown("Return");
    host.frame();
    e.input().keyUp("Return");
    host.frame();
    EXPECT_FALSE(screens.fullScreenShowing()) << "closed";
    EXPECT_EQ(e.activeScene()->name, "LevelSelection");
    // A banner counts as up when its handle exists and it also has a view on screen.
    auto up = [](const std::shared_ptr<ads::BannerView>& b) { return b && b->view() != nullptr; };
    EXPECT_TRUE(up(ADManager::State().bannerTop_Left)) << "the menus' top banners are back";
    EXPECT_TRUE(up(ADManager::State().bannerTop_Right));
    EXPECT_FALSE(host.failed()) << host.error();
    auto dump = dumpRun(host);
    ASSERT_NE(pref(dump, "Cash"), nullptr);
    EXPECT_EQ(*pref(dump, "Cash"), 350);
    EXPECT_EQ(*pref(dump, "UnlockLevel"), 1);
    EXPECT_EQ(dump["scene"], "LevelSelection");
    EXPECT_EQ(e.time().timeScale, 1.0f);
}

// Finger 1 holds the stick forward on the left; finger 2 taps punch and kick
// on the right, irregularly, as a thumb would.
TEST(FightRun, ScriptedFingersMoveAndAttackInTheTouchScheme) {
    auto dir = tempDir("touch");
    std::ofstream script(dir / "fingers.txt");
    // Finger 1 goes from y 520 to 400, which is up the screen, and has no release line, so the
    // stick stays pushed until the run ends.
    script << "# after the bell (5 s)\n320 press 250 520 1\n326 drag 262 470 1\n334 drag 255 400 1\n";
    int f = 360;
    // The step uses i after its increment: the first tap is at 360, the second at 360 + 23 + 7 =
    // 390. A tap lasts 3 to 6 frames and the gap is at least 23, so finger 2 has lifted before it
    // presses again.
    for (int i = 0; i < 12; ++i, f += 23 + (i * 7) % 13) {
        // Taps 2, 5, 8 and 11 are kicks, which gives the 4 kicks and 8 punches expected below.
        const bool kick = i % 3 == 2;
        const char* at = kick ? "1193 577" : "1093 487";  // kick below and right of punch
        script << f << " press " << at << " 2\n" << f + 3 + i % 4 << " release " << at << " 2\n";
    }
    // Closing flushes the script to disk before the run opens it by name.
    script.close();
    AppOptions o;
    o.headless = true;
    o.scene = "OfflineFight";
    o.dataDir = dir.string();
    o.touch = true;
    // After twelve taps f is 714, so the run lasts 744 frames and the last release, at 691, falls
    // well inside it.
    o.frames = f + 30;
    o.inputScript = (dir / "fingers.txt").string();
    o.dumpFile = (dir / "dump.json").string();
    glm::vec3 start{0.0f};
    int punches = 0, kicks = 0;
    // Counts blows by their rising edge: a flag held over several frames adds one, when it differs
    // from the frame before. A local struct cannot reach the function's variables, so the counters
    // come in as pointers. It is declared outside the run because the engine is given its address.
    struct Watch : EngineSystem {
        Engine* e = nullptr;
        int *punches = nullptr, *kicks = nullptr;
        bool lastPunch = false, lastKick = false;
        void overlay() override {
            auto* m = e->findObjectOfType<FKManage>(true);
            auto* s = m->LocalPlayer->getComponent<User_Stats>();
            if (s->Punch && !lastPunch) ++*punches;
            if (s->Kick && !lastKick) ++*kicks;
            lastPunch = s->Punch;
            lastKick = s->Kick;
        }
    } watch;
    ASSERT_EQ(runHeadless(o,
                          [&](GameHost& host) {
                              auto* m = host.engine().findObjectOfType<FKManage>(true);
                              EXPECT_EQ(m->ControlScheme, ControlSetUp::Mobile) << "--touch";
                              start = m->L_pos->transform().position();
                              watch.e = &host.engine();
                              watch.punches = &punches;
                              watch.kicks = &kicks;
                              host.engine().addSystem(&watch);
                          }),
              0);
    EXPECT_EQ(punches, 8);
    EXPECT_EQ(kicks, 4);
    std::ifstream in(dir / "dump.json");
    auto dump = nlohmann::json::parse(in);
    std::string local;
    // The manager's LocalPlayer field is dumped as an object path, which is what finds the fighter
    // among the objects below.
    for (auto& obj : dump["objects"])
        for (auto& c : obj["components"])
            if (c["type"] == "FKManage") local = c["fields"]["LocalPlayer"];
    const nlohmann::json* stats = nullptr;
    glm::vec3 at{0.0f};
    for (auto& obj : dump["objects"]) {
        // The position comes from the root of the fighter's path, the stats from the object
        // itself. If the path has no slash, find gives npos and substr keeps it whole, so one
        // object serves for both.
        if (obj["path"] == local.substr(0, local.find('/')))
            at = {obj["position"][0], obj["position"][1], obj["position"][2]};
        if (obj["path"] == local)
            for (auto& c : obj["components"])
                if (c["type"] == "User_Stats") stats = &c["fields"];
    }
    ASSERT_NE(stats, nullptr);
    // Forward reads as a negative Speed for this fighter, so a full push is near -1.
    EXPECT_LT((*stats)["Speed"].get<float>(), -0.9f) << "the stick is still held forward";
    // Distance is taken on the ground plane, x and z, so a change of height does not count as
    // walking.
    EXPECT_GT(glm::distance(glm::vec2(start.x, start.z), glm::vec2(at.x, at.z)), 0.3f)
        << "the fighter walked in";
    EXPECT_LT((*stats)["Stamina"].get<float>(), 100.0f) << "the blows cost stamina";
}

// SDL's touches and the mouse land in the same handlers as the script's fingers.
TEST(FightRun, SdlTouchesAndTheMouseReachTheStickAndTheButtons) {
    auto dir = tempDir("sdl");
    AppOptions o;
    o.headless = true;
    o.scene = "OfflineFight";
    o.dataDir = dir.string();
    o.touch = true;
    GameHost host(o);
    std::string err;
    ASSERT_TRUE(host.boot(err)) << err;
    Engine& e = host.engine();
    // The touch controls come with the round's screen.
    for (int i = 0; i < 60 * 10 && !(e.findByPath("hud/mobile_controls") &&
                                     e.findByPath("hud/mobile_controls")->activeInHierarchy());
         ++i)
        host.frame();
    SdlInput sdl(e.input());
    const glm::ivec2 window{1280, 720};
    // Window and drawing size are passed as the same value, so a pixel in an event is a pixel on
    // the screen. The callback holds the engine and the size by reference and must not outlive
    // them.
    sdl.onPointer([&](const PointerEvent& p) { routePointer(e, p, window, window); });
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        // SDL gives touch positions as fractions of the window, so the pixels are divided by its
        // width and height.
        SDL_Event ev{};
        ev.type = type;
        ev.tfinger.fingerId = id;
        ev.tfinger.x = x / 1280.0f;
        ev.tfinger.y = y / 720.0f;
        sdl.handle(ev, window);
    };
    finger(SDL_FINGERDOWN, 77, 200, 500);
    finger(SDL_FINGERMOTION, 77, 240, 500);  // 40 px right: 0.6 of the stick's 67 px on a 720-high screen
    LeftAndroidController* stick = LeftAndroidController::LeftController;
    ASSERT_NE(stick, nullptr);
    // No frame has run since the touches: the stick must take its direction while the event is
    // handled.
    EXPECT_NEAR(stick->FinalDirection.x, 0.6f, 1e-4);
    glm::vec2 punch = e.findByPath("hud/mobile_controls/punch_btn")
                          ->getComponent<ui::RectTransform>()
                          ->screenRect()
                          .center();
    // The rectangle's y grows upward from the bottom edge and SDL's downward from the top, hence
    // 720 minus y. The new finger id keeps this touch apart from the one holding the stick.
    finger(SDL_FINGERDOWN, 78, punch.x, 720.0f - punch.y);
    // The fighter's stats take up the controls during a frame, so one has to run before they are
    // checked.
    host.frame();
    auto* m = e.findObjectOfType<FKManage>(true);
    auto* s = m->LocalPlayer->getComponent<User_Stats>();
    EXPECT_TRUE(s->Punch) << "a second finger on the punch button";
    EXPECT_NEAR(s->Dir, 0.6f, 1e-4) << "while the first holds the stick";
    // Both fingers lift before the next frame, which must then clear the punch and bring the
    // direction back to exactly zero.
    finger(SDL_FINGERUP, 78, punch.x, 720.0f - punch.y);
    finger(SDL_FINGERUP, 77, 240, 500);
    host.frame();
    EXPECT_FALSE(s->Punch);
    EXPECT_EQ(s->Dir, 0.0f);
    // The mouse is one more finger.
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = SDL_BUTTON_LEFT;
    // Mouse events carry whole window pixels, not fractions, so the button's centre is used
    // without dividing; y is flipped as for the finger.
    b.button.x = int(punch.x);
    b.button.y = int(720.0f - punch.y);
    sdl.handle(b, window);
    host.frame();
    EXPECT_TRUE(s->Punch);
    // The same event is reused with a new type, so the release keeps the button and position of
    // the press.
    b.type = SDL_MOUSEBUTTONUP;
    sdl.handle(b, window);
    host.frame();
    EXPECT_FALSE(s->Punch);
}

}  // namespace
}  // namespace rh::app
