// The QA command line: preferences written before the first scene, the run's
// dump with the store and the scene, frames anchored to scene loads, pointer
// lines and button clicks in the real fight scene, runs across scene changes
// and a run ended by the game quitting.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../RowName.h"
#include "../TempDir.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "app/PrefOverride.h"
#include "app/RunDump.h"
#include "match/FKManage.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace rh::app {
namespace {

// The tag keeps the scratch folders of the tests in this binary apart, and the shared "qa_" prefix
// marks them as belonging to these tests.
rh::test::TempDir tempDir(const std::string& tag) { return rh::test::TempDir("qa_" + tag); }

nlohmann::json readJson(const std::filesystem::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

// Walks the dump's "prefs" array and returns the first entry with this key, or null when the store
// did not hold it. The pointer leads into the dump, so it is good only while that dump lives and
// is not assigned again. The const lookup creates nothing, so the dump must have a "prefs" array.
const nlohmann::json* prefEntry(const nlohmann::json& dump, const std::string& key) {
    for (auto& e : dump["prefs"])
        if (e["key"] == key) return &e;
    return nullptr;
}

struct GoodPref {
    const char* text;
    const char* key;
    std::variant<int, float, std::string> value;
};
// gtest finds this by argument lookup and prints the option text in a failure instead of the raw
// bytes of the struct.
void PrintTo(const GoodPref& c, std::ostream* os) { *os << c.text; }

class PrefOverrides : public ::testing::TestWithParam<GoodPref> {};

TEST_P(PrefOverrides, ReadTheirType) {
    PrefOverride p;
    std::string err;
    ASSERT_TRUE(parsePrefOverride(GetParam().text, p, err)) << err;
    EXPECT_EQ(p.key, GetParam().key);
    // Comparing variants compares the held type before the value, so a parser that read Cash=500
    // as the float 500 would fail here.
    EXPECT_EQ(p.value, GetParam().value);
}

// With no type prefix a value is read as an int. "P_name=str:" is an accepted empty string, and
// "P_name=str:a=b" is split at its first '=' only, so the value keeps "a=b".
INSTANTIATE_TEST_SUITE_P(
    Values, PrefOverrides,
    ::testing::Values(GoodPref{"Cash=500", "Cash", 500}, GoodPref{"Cash=int:-3", "Cash", -3},
                      GoodPref{"Volume=float:0.7", "Volume", 0.7f},
                      GoodPref{"P_name=str:Rico Suave", "P_name", std::string("Rico Suave")},
                      GoodPref{"P_name=str:", "P_name", std::string()},
                      GoodPref{"P_name=str:a=b", "P_name", std::string("a=b")}),
    ::rh::test::RowName{});

// Each text goes through the parser alone and then through the whole command line. "=5" has no
// key, "Cash" has no '=', "Cash=5x" has letters after the number, "Cash=0.5" would need the float:
// prefix, and "Cash=" is empty without saying str:.
TEST(PrefOverrides, BadOnesAreRefusedOnTheCommandLine) {
    for (const char* bad : {"=5", "Cash", "Cash=5x", "Cash=0.5", "Volume=float:abc", "Cash="}) {
        PrefOverride p;
        std::string err;
        EXPECT_FALSE(parsePrefOverride(bad, p, err)) << bad;
        // The message has to quote the whole argument, so that a user with several --pref options
        // can tell which one was refused.
        EXPECT_NE(err.find(bad), std::string::npos) << err;
        AppOptions o;
        std::vector<std::string> args = {"roundhouse", "--headless", "--pref", bad};
        std::vector<char*> argv;
        // argv points into the strings of args, so args must be complete before this loop and
        // outlive the call. Growing the vector afterwards could move the strings and leave the
        // pointers dangling.
        for (auto& a : args) argv.push_back(a.data());
        auto code = parseOptions(int(argv.size()), argv.data(), o);
        // A returned value is an exit code that ends the program, here a non-zero one. An empty
        // result means the options were taken and the run may start.
        ASSERT_TRUE(code.has_value()) << bad;
        EXPECT_NE(*code, 0) << bad;
    }
}

// Level mode with "Level" 3 picks the opponent when the scene is created, so
// the store must hold the values before the first scene loads.
TEST(QaRun, PrefsAreWrittenBeforeTheSceneAndTheDumpShowsTheStore) {
    auto dir = tempDir("prefs");
    AppOptions o;
    std::vector<std::string> args = {"roundhouse", "--headless",
                                     "--scene",    "OfflineFight",
                                     "--frames",   "3",
                                     "--data-dir", dir.string(),
                                     "--dump",     (dir / "d.json").string(),
                                     "--pref",     "Select_Enemy_Mod=1",
                                     "--pref",     "Level=3",
                                     "--pref",     "Volume=float:0.5",
                                     "--pref",     "P_name=str:Rico",
                                     "--quiet"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ASSERT_FALSE(parseOptions(int(argv.size()), argv.data(), o).has_value());
    std::string enemy, expected;
    // The callback gets the host that runHeadless made. The two paths are copied out as strings,
    // so the comparison after the run needs no object of that host.
    ASSERT_EQ(runHeadless(o,
                          [&](GameHost& host) {
                              auto* m = host.engine().findObjectOfType<FKManage>(true);
                              enemy = m->Enemy->path();
                              // The level is the index into Enemies as it stands, so "Level" 3
                              // means Enemies[3], with no offset of one.
                              expected = m->Enemies[3]->path();
                          }),
              0);
    EXPECT_EQ(enemy, expected);
    auto dump = readJson(dir / "d.json");
    EXPECT_EQ(dump["scene"], "OfflineFight");
    EXPECT_EQ(dump["framesRun"], 3);
    ASSERT_NE(prefEntry(dump, "Level"), nullptr);
    EXPECT_EQ((*prefEntry(dump, "Level"))["type"], "int");
    EXPECT_EQ((*prefEntry(dump, "Level"))["value"], 3);
    ASSERT_NE(prefEntry(dump, "Volume"), nullptr);
    EXPECT_EQ((*prefEntry(dump, "Volume"))["type"], "float");
    EXPECT_FLOAT_EQ((*prefEntry(dump, "Volume"))["value"].get<float>(), 0.5f);
    ASSERT_NE(prefEntry(dump, "P_name"), nullptr);
    EXPECT_EQ((*prefEntry(dump, "P_name"))["type"], "str");
    EXPECT_EQ((*prefEntry(dump, "P_name"))["value"], "Rico");
    // A null entry is the wanted result here: a key that was never written must be missing from
    // the dump, not listed with a zero.
    EXPECT_EQ(prefEntry(dump, "Reward"), nullptr) << "level mode leaves Reward to the level selection";
}

// Loads scenes on given frames, as an exit button would.
class SceneChanger : public EngineSystem {
public:
    // The plan maps an engine frame number to a scene name, or to the word "quit". The engine is
    // held by reference and must outlive every overlay() call.
    SceneChanger(Engine& e, std::map<std::uint64_t, std::string> plan) : e_(e), plan_(std::move(plan)) {}
    void overlay() override {
        auto it = plan_.find(e_.frameCount());
        // This runs inside the frame, so a load asked for on frame 10 leaves frame 10 to the old
        // scene and the new scene's first frame is 11. Frames that are not in the plan do nothing.
        if (it != plan_.end()) it->second == "quit" ? e_.quit() : e_.loadScene(it->second);
    }

private:
    Engine& e_;
    std::map<std::uint64_t, std::string> plan_;
};

TEST(QaRun, AnchoredLinesCountFromTheirScenesFirstFrame) {
    InputScript s;
    std::string err;
    ASSERT_TRUE(
        s.parse("@Practice 3 down J\n@OfflineFight#2 2 down K\n@OfflineFight 4 down L\n"
                "@ArenaPreview 1 down M\n",
                err))
        << err;
    auto dir = tempDir("anchors");
    AppOptions o;
    o.headless = true;
    o.scene = "OfflineFight";
    o.dataDir = dir.string();
    GameHost host(o);
    ASSERT_TRUE(host.boot(err)) << err;
    // The script goes in after boot but before the first frame, so no line's frame has passed yet.
    host.script()->setScript(std::move(s));
    SceneChanger changer(host.engine(), {{10, "Practice"}, {20, "OfflineFight"}});
    host.engine().addSystem(&changer);
    LogCapture log;
    // Holds the last frame on which each key was seen going down. A later frame overwrites an
    // earlier one, so the expected numbers also demand that getKeyDown is true for one frame only
    // and that no line plays twice.
    std::map<std::string, std::uint64_t> wentDown;
    while (host.framesRun() < 30) {
        host.frame();
        for (const char* k : {"J", "K", "L", "M"})
            if (host.engine().input().getKeyDown(k)) wentDown[k] = host.engine().frameCount();
    }
    // The engine keeps only a pointer. The changer is declared after the host and so is destroyed
    // before it, which would leave the engine pointing at a dead object if it stayed registered.
    host.engine().removeSystem(&changer);
    EXPECT_EQ(host.script()->sceneStart("OfflineFight", 1), 1u);
    EXPECT_EQ(host.script()->sceneStart("Practice", 1), 11u) << "a load takes effect after the calling frame";
    EXPECT_EQ(host.script()->sceneStart("OfflineFight", 2), 21u);
    // operator[] gives 0 for a key that never went down, which matches no expected frame. For "M"
    // the test uses count(), which asks without adding an entry.
    EXPECT_EQ(wentDown["L"], 4u) << "@SCENE is its first load";
    EXPECT_EQ(wentDown["J"], 13u);
    EXPECT_EQ(wentDown["K"], 22u);
    EXPECT_EQ(wentDown.count("M"), 0u) << "a scene never loaded never plays its lines";
    // The one line left over is the ArenaPreview one.
    EXPECT_EQ(host.script()->unplayed().size(), 1u);
    EXPECT_TRUE(log.contains("scene \"Practice\" loaded", LogLevel::Info));
    EXPECT_TRUE(log.contains("scene \"OfflineFight\" loaded", LogLevel::Info));
}

TEST(QaRun, FramesCountTheWholeRunAndQuittingEndsItWithTheDump) {
    auto dir = tempDir("quit");
    AppOptions o;
    o.headless = true;
    o.scene = "OfflineFight";
    o.dataDir = dir.string();
    o.frames = 25;
    o.dumpFile = (dir / "a.json").string();
    // Lives outside the callback because the engine uses the raw pointer for the whole run. The
    // second run replaces the object only after the first runHeadless has returned.
    std::unique_ptr<SceneChanger> changer;
    auto plan = [&](std::map<std::uint64_t, std::string> p) {
        // p is captured by copy, since plan's parameter is gone by the time runHeadless calls the
        // returned lambda.
        return [&, p](GameHost& host) {
            changer = std::make_unique<SceneChanger>(host.engine(), p);
            host.engine().addSystem(changer.get());
        };
    };
    // Ten frames pass in OfflineFight and fifteen in Practice. The count does not start again with
    // the new scene, so the run ends on 25.
    ASSERT_EQ(runHeadless(o, plan({{10, "Practice"}})), 0);
    auto dump = readJson(dir / "a.json");
    EXPECT_EQ(dump["scene"], "Practice");
    EXPECT_EQ(dump["frame"], 25) << "--frames counts the frames of every scene";

    // The limit is far beyond the planned quit on 30, so only the quit can end the run there. The
    // exit code is still 0 and the dump is still written.
    o.frames = 600;
    o.dumpFile = (dir / "b.json").string();
    ASSERT_EQ(runHeadless(o, plan({{30, "quit"}})), 0);
    dump = readJson(dir / "b.json");
    EXPECT_EQ(dump["frame"], 30) << "the run ends on the frame the game quit";
}

TEST(QaRun, ASceneOutsideTheBuildListIsRefusedAndTheFightGoesOn) {
    auto dir = tempDir("nosuch");
    AppOptions o;
    o.headless = true;
    o.scene = "OfflineFight";
    o.dataDir = dir.string();
    GameHost host(o);
    std::string err;
    ASSERT_TRUE(host.boot(err)) << err;
    host.frame();
    // The pointer serves as the fight's identity: a reload would build a new manager, even though
    // the active scene's name would stay the same.
    FKManage* manager = host.engine().findObjectOfType<FKManage>();
    LogCapture log;
    for (const char* name : {"main_menu_old", "Levelselection"}) {
        host.engine().loadScene(name);
        // A load request is dealt with around a frame and not in the call itself, so the log is
        // read only after a frame has run.
        host.frame();
        EXPECT_TRUE(log.contains(std::string("\"") + name + "\"", LogLevel::Error)) << name;
    }
    host.frame();
    // A refused scene is logged as an error but does not put the host into its failed state, so
    // the run can go on.
    EXPECT_FALSE(host.failed()) << host.error();
    EXPECT_EQ(host.engine().activeScene()->name, "OfflineFight");
    EXPECT_EQ(host.engine().findObjectOfType<FKManage>(), manager) << "the fight was not reloaded";
}

// The fight scene's pause button appears with the in-game screen, after the bell.
class FightUi : public ::testing::Test {
protected:
    // Boots the scene without running a frame; each test moves time on with runTo(). One test also
    // calls this again to get a fresh host.
    void SetUp() override {
        AppOptions o;
        o.headless = true;
        o.scene = "OfflineFight";
        o.dataDir = dir.string();
        // The pause's interstitial comes at once, not after the launch's grace.
        o.adsUncapped = true;
        host = std::make_unique<GameHost>(o);
        std::string err;
        ASSERT_TRUE(host->boot(err)) << err;
    }
    void TearDown() override { host.reset(); }
    // Replaces the whole script. Frames count from the start of the run, so a test that has run to
    // 330 writes 331 for the next frame. Messages number the lines from 1 within this text. A
    // failed ASSERT here leaves only this helper, not the calling test.
    void play(const std::string& text) {
        InputScript s;
        std::string err;
        ASSERT_TRUE(s.parse(text, err)) << err;
        host->script()->setScript(std::move(s));
    }
    // Does nothing if the frame has already been reached. The failed() check is needed to end the
    // loop, because a failed host stops counting: the missing-button test asks for frame 10 and
    // stays on 5.
    void runTo(std::uint64_t frame) {
        while (host->engine().frameCount() < frame && !host->failed()) host->frame();
    }
    // Gives null both when the path leads nowhere and when the object there has no Button.
    ui::Button* button(const std::string& path) {
        GameObject* o = host->engine().findByPath(path);
        return o ? o->getComponent<ui::Button>() : nullptr;
    }
    // Declared before the host, so that the folder is removed only after the host that uses it is
    // gone.
    rh::test::TempDir dir{"qa_ui"};
    std::unique_ptr<GameHost> host;
};

constexpr const char* kPauseButton = "hud/game_screen/pause_btn";

TEST_F(FightUi, ClickPressesAndReleasesTheButtonAtItsCentre) {
    // By frame 330 the bell has rung and the in-game screen is up, which the next line confirms
    // before anything is clicked.
    runTo(330);
    ASSERT_TRUE(host->engine().findByPath(kPauseButton)->activeInHierarchy());
    int clicks = 0;
    button(kPauseButton)->addListener([&] { ++clicks; });
    play("331 click " + std::string(kPauseButton) + "\n");
    // One frame is enough: a click line presses and releases within its own frame.
    runTo(331);
    EXPECT_FALSE(host->failed()) << host->error();
    EXPECT_EQ(clicks, 1);
}

// The pause shows an interstitial over the pause screen: a click on Resume
// under it is taken by the ad, and the run says so.
TEST_F(FightUi, AClickThatSomethingCoversIsReported) {
    runTo(330);
    play("331 click " + std::string(kPauseButton) + "\n335 click hud/pause_screen/pause_panel/resume_btn\n");
    LogCapture log;
    runTo(336);
    // A covered click is only a warning and the run goes on, whereas a click on a button that is
    // not there fails the host.
    ASSERT_FALSE(host->failed()) << host->error();
    // Time still stands at 0, which shows that Resume never got the click.
    EXPECT_EQ(host->engine().time().timeScale, 0.0f) << "still paused";
    EXPECT_TRUE(log.contains("line 2", LogLevel::Warning));
    EXPECT_TRUE(log.contains("did not reach the button", LogLevel::Warning));
    EXPECT_FALSE(log.contains("line 1", LogLevel::Warning)) << "the pause button was not covered";
}

// The three paths are a button whose screen has not been opened, a path that leads nowhere, and an
// object that is not a button.
TEST_F(FightUi, ClickOnAButtonThatIsNotThereNamesTheLine) {
    for (const char* path :
         {"hud/pause_screen/pause_panel/resume_btn", "hud/no/such_btn", "hud/game_screen"}) {
        // A failed host cannot be used again, so each path gets its own. The first pass replaces
        // the host that the fixture had already booted.
        SetUp();
        play("# first line\n5 click " + std::string(path) + "\n");
        runTo(10);
        ASSERT_TRUE(host->failed()) << path;
        EXPECT_NE(host->error().find("line 2"), std::string::npos) << host->error();
        EXPECT_NE(host->error().find(path), std::string::npos) << host->error();
        EXPECT_EQ(host->engine().frameCount(), 5u) << "the run stops on that frame";
        TearDown();
    }
}

// Window pixels have their origin at the top left; the UI's at the bottom left.
TEST_F(FightUi, PointerLinesAreWindowPixelsFromTheTopLeft) {
    runTo(330);
    ui::Rect r = host->engine().findByPath(kPauseButton)->getComponent<ui::RectTransform>()->screenRect();
    glm::vec2 c = r.center();
    int clicks = 0;
    button(kPauseButton)->addListener([&] { ++clicks; });
    // Flips the UI's y for a window 720 high: a centre 690 above the bottom becomes 30 below the
    // top. Finger 3 below gets the unflipped y, so it would be the one to hit the button if the
    // origin were taken from the wrong corner.
    const std::string at = std::to_string(c.x) + " " + std::to_string(720.0f - c.y);
    // Finger 2 presses the button; finger 3 lands on the other side of the screen.
    play("331 press " + at + " 2\n331 press " + std::to_string(c.x) + " " + std::to_string(c.y) + " 3\n" +
         "333 drag " + at + " 2\n335 release " + at + " 2\n");
    runTo(331);
    auto* events = ui::EventSystem::current(host->engine());
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->pressTarget(2), host->engine().findByPath(kPauseButton));
    EXPECT_NE(events->pressTarget(3), host->engine().findByPath(kPauseButton));
    // Frame 334 lies after the press and the drag but before the release on 335, so a click
    // counted here would have come too early.
    runTo(334);
    EXPECT_EQ(clicks, 0);
    runTo(335);
    EXPECT_EQ(clicks, 1) << "released over the button";
}

// The formatter must give back the very text it was read from. A press without a finger number
// gets none added, and a plain @LevelSelection gets no #1, while a scene name that itself holds a
// '#' keeps its #1.
TEST(InputLines, FormatReadsBackAsTheSameEvent) {
    for (const char* line :
         {"12 down Punch", "3 up Escape", "4 axis Horizontal -0.5", "7 press 100 200", "8 drag 130.5 240 2",
          "9 release 0 0 1", "10 click hud/win_screen/win_panel/next_btn",
          "@OfflineFight#2 30 click hud/game_screen/pause_btn", "@LevelSelection 30 down J",
          "@Odd#Name#1 5 down J"}) {
        std::optional<InputEvent> e, again;
        std::string err;
        ASSERT_TRUE(parseInputLine(line, e, err)) << line << ": " << err;
        // Success and a filled event are checked separately, because the event comes back in an
        // optional that may be empty.
        ASSERT_TRUE(e);
        EXPECT_EQ(formatInputLine(*e), line);
        ASSERT_TRUE(parseInputLine(formatInputLine(*e), again, err));
        EXPECT_EQ(formatInputLine(*again), formatInputLine(*e));
    }
}

}  // namespace
}  // namespace rh::app
