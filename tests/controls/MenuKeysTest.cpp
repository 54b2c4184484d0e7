// Keyboard and pad fallbacks: the pause screen gets its focus back whenever it
// loses it, and Escape leaves a scene that holds ExitOut for build index 0.
#include <gtest/gtest.h>

#include "MatchHost.h"
#include "controls/ControllerRefocus.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"

namespace rh::test {
namespace {

// Counts entries whose whole text is equal; a longer message that merely contains the text is left
// out.
int countOf(const LogCapture& log, const std::string& text) {
    int n = 0;
    for (auto& e : log.entries())
        if (e.text == text) ++n;
    return n;
}

// Takes one menu through hidden, shown and resumed. The running count of log lines, 0, 1, 4 and 4,
// shows when a refocus happened.
TEST(Refocus, TheShownMenuGetsItsFirstButtonBackEveryTime) {
    MatchHost match("OfflineFight");
    std::string err;
    ASSERT_TRUE(match.boot(err)) << err;
    ASSERT_TRUE(match.startRound());
    auto* events = ui::EventSystem::current(match.engine());
    // Capturing starts after the boot and the start of the round, so their messages stay out of
    // the counts.
    LogCapture log;
    // Menus hidden: an empty focus is left alone.
    match.frames(5);
    EXPECT_EQ(events->focused(), nullptr);
    EXPECT_EQ(countOf(log, "Reselecting first input"), 0);

    match.manager().Pause_click();
    // The click only shows the menu; the focus is expected after one further frame.
    match.frame();
    GameObject* resume = match.engine().findByPath("hud/pause_screen/pause_panel/resume_btn");
    EXPECT_EQ(events->focused(), resume);
    EXPECT_EQ(countOf(log, "Reselecting first input"), 1);
    match.frames(3);
    EXPECT_EQ(countOf(log, "Reselecting first input"), 1) << "a held focus is not taken again";
    for (int i = 0; i < 3; ++i) {
        events->setFocused(nullptr);
        match.frame();
        EXPECT_EQ(events->focused(), resume);
    }
    // One refocus from opening the menu plus one for each of the three forced losses.
    EXPECT_EQ(countOf(log, "Reselecting first input"), 4) << "logged on every refocus";

    match.manager().Resume();
    // Cleared by hand, so that a button still focused from the pause screen cannot hide a wrong
    // refocus.
    events->setFocused(nullptr);
    match.frames(3);
    EXPECT_EQ(events->focused(), nullptr);
    EXPECT_EQ(countOf(log, "Reselecting first input"), 4);
}

TEST(Refocus, TheFirstControlIsTheMenusOwnWhenTheSceneNamesAnother) {
    MatchHost match("OfflineFight");
    std::string err;
    ASSERT_TRUE(match.boot(err)) << err;
    match.frame();
    auto* events = ui::EventSystem::current(match.engine());
    GameObject* lose = match.engine().findByPath("hud/lose_screen");
    ControllerRefocus* refocus = nullptr;
    // The scene can hold several of these components, so the one watching the lose screen is
    // picked by its Menu.
    for (auto* r : match.engine().findObjectsOfType<ControllerRefocus>())
        if (r->Menu == lose) refocus = r;
    ASSERT_NE(refocus, nullptr);
    lose->setActive(true);
    // This button belongs to another menu, so the lose screen falls back on its own first control.
    events->firstSelected = match.engine().findByPath("hud/game_screen/pause_btn");
    EXPECT_EQ(refocus->firstControl(),
              match.engine().findByPath("hud/lose_screen/lose_panel/lose_restart_btn"));
    // This one lies inside the menu, so the scene's choice wins over the fallback to the restart
    // button.
    events->firstSelected = match.engine().findByPath("hud/lose_screen/lose_panel/lose_home_btn");
    EXPECT_EQ(refocus->firstControl(), events->firstSelected);
}

TEST(EscapeExit, HoldingEscapeLoadsTheStartUpSceneOnce) {
    MatchHost match("ArenaPreview");
    std::string err;
    ASSERT_TRUE(match.boot(err)) << err;
    match.frames(3);
    // Created after the first frames, so that the start-up of ArenaPreview is not in the log.
    LogCapture log;
    match.engine().input().keyDown("Escape");
    match.frame();
    EXPECT_EQ(match.engine().activeScene()->name, "ArenaPreview") << "the load takes effect after the frame";
    // Twenty more frames with the key down: if holding it loaded the scene again, the count below
    // would pass 1.
    match.frames(20);  // still held
    EXPECT_EQ(match.engine().activeScene()->name, match.engine().buildList()[0]);
    EXPECT_EQ(countOf(log, "scene \"" + match.engine().buildList()[0] + "\" loaded (build index 0)"), 1);
    match.engine().input().keyUp("Escape");
    // Letting go must not start another load either.
    match.frames(3);
    EXPECT_EQ(countOf(log, "scene \"" + match.engine().buildList()[0] + "\" loaded (build index 0)"), 1);
}

}  // namespace
}  // namespace rh::test
