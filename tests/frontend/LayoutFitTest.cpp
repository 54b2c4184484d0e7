// Every screen of the game fits the common phone shapes: at 4:3, 16:9,
// 19.5:9 and 21:9 each active control lies inside the screen and none
// overlaps another. Played through the real scenes: the menus' panels, the
// ladder, the fight's HUD with the touch controls, its pause and win
// screens, the training room with its dummy's panel, and an interstitial
// over them.
#include <gtest/gtest.h>

#include <functional>

#include "MenuHost.h"
#include "ads/ADManager.h"
#include "common/PrefKeys.h"
#include "fighters/User_Stats.h"
#include "match/FKManage.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseAdScreens.h"
#include "platform/ui/Layout.h"
#include "platform/ui/PointerEventRelay.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "training/TrainingRoom.h"

namespace rh::test {
namespace {

using namespace menu;

// Boots a new menu host for each pairing of a screen and a window size, drives it to that screen,
// and compares the screen rectangles of the controls it finds there. The screen table supplies the
// steps that bring a screen up, the shape table the sizes, and their cross product the cases of
// the main suite. Two narrower suites reuse the shapes for the options' message line and the
// roster's info card. In each test the size is set before the boot, the screen is opened next, and
// a layout pass is forced just before rectangles are read.
struct Shape {
    const char* name;
    int width, height;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

struct Screen {
    const char* name;
    const char* scene;
    // Brings the screen up; false when it could not.
    std::function<bool(MenuHost&)> show;
};

// One test case, holding its own copies of a table row and a shape. The test's name joins both
// names, so no two rows of a table may share one.
struct FitCase {
    Screen screen;
    Shape shape;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.screen.name << "_" << c.shape.name; }

// Walks up the parents starting at the object itself, so an object counts as within itself and a
// null object is within nothing.
bool within(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

FKManage* fight(MenuHost& m) { return m.engine().findObjectOfType<FKManage>(true); }

// Waits up to 720 frames, 12 s at 60 a second, and returns at once when the round already runs.
// Both the flag and the active HUD are required, because the HUD's controls are what gets
// measured. True also promises that fight() found a manager, which the callers rely on when they
// dereference it.
bool roundUnderWay(MenuHost& m) {
    for (int i = 0; i < 60 * 12; ++i) {
        FKManage* f = fight(m);
        if (f && f->RoundStarted && f->GameScreenUI && f->GameScreenUI->activeInHierarchy()) return true;
        m.frames(1);
    }
    return false;
}

const std::string kOptions = kUi + "options_panel/";

// Starts from the main panel, so the intro must be off. A click that does not land gives false,
// which ends the test at its ASSERT instead of measuring the wrong panel.
bool openOptions(MenuHost& m) {
    if (!m.click(kColumn + "settings_btn")) return false;
    m.frames(1);
    return m.click(kSettings + "/options_btn");
}

// The touch scheme, its panels shown again.
bool touchControls(MenuHost& m) {
    FKManage* f = fight(m);
    if (!f) return false;
    f->ControlScheme = ControlSetUp::Mobile;
    // Cleared so that the frame run next applies the scheme just set; the return value then checks
    // that the touch controls really are up.
    f->AppliedControlScheme = false;
    m.frames(1);
    return f->MobileControlOBJ->activeInHierarchy();
}

// Each row boots its own scene and then runs its show function. With 14 rows and 4 shapes the
// suite has 56 cases, and a new row is tested at every shape without further code.
const Screen kScreens[] = {
    {"MainPanel", "main_menu", [](MenuHost&) { return true; }},
    {"Roster", "main_menu", [](MenuHost& m) { return m.click(kColumn + "roster_btn"); }},
    {"Settings", "main_menu", [](MenuHost& m) { return m.click(kColumn + "settings_btn"); }},
    {"Quit", "main_menu", [](MenuHost& m) { return m.click(kColumn + "quit_btn"); }},
    {"OptionsVideo", "main_menu", [](MenuHost& m) { return openOptions(m); }},
    {"OptionsControls", "main_menu",
     [](MenuHost& m) { return openOptions(m) && m.click(kOptions + "controls_tab"); }},
    {"Ladder", "LevelSelection", [](MenuHost&) { return true; }},
    {"FightWithTouch", "OfflineFight",
     [](MenuHost& m) {
         // Chosen before the wait, so the scheme is already set when the round gets under way.
         if (FKManage* f = fight(m)) f->ControlScheme = ControlSetUp::Mobile;
         return roundUnderWay(m);
     }},
    {"Pause", "OfflineFight",
     [](MenuHost& m) {
         if (!roundUnderWay(m)) return false;
         // The manager cannot be null here, since roundUnderWay returned true only after finding
         // it.
         fight(m)->Pause_click();
         return true;
     }},
    {"Win", "OfflineFight",
     [](MenuHost& m) {
         if (!roundUnderWay(m)) return false;
         // Emptying the enemy's health stands in for playing the fight out. The game itself must
         // then bring up the win screen, for which the loop allows 600 frames, or 10 s.
         fight(m)->Enemy->getComponent<User_Stats>()->Health = 0.0f;
         for (int i = 0;
              i < 60 * 10 && !(fight(m)->WinScreenUI && fight(m)->WinScreenUI->activeInHierarchy()); ++i)
             m.frames(1);
         return fight(m)->WinScreenUI->activeInHierarchy();
     }},
    {"Training", "Training", roundUnderWay},
    {"TrainingWithTouch", "Training", [](MenuHost& m) { return touchControls(m) && roundUnderWay(m); }},
    {"TrainingPanel", "Training",
     [](MenuHost& m) {
         // The touch controls come first, so the dummy's panel is measured together with whatever
         // controls stay reachable beside it.
         if (!touchControls(m) || !roundUnderWay(m)) return false;
         auto* room = m.engine().findObjectOfType<TrainingRoom>();
         if (!room) return false;
         room->OpenPanel();
         return room->PanelOpen;
     }},
    {"Interstitial", "main_menu",
     [](MenuHost& m) {
         // Gives the ad up to 120 frames to load and stops early once it has. A load that never
         // finishes is not reported here but by the final check that a full-screen ad is showing.
         for (int i = 0;
              i < 120 && !(ADManager::State().interstitial && ADManager::State().interstitial->isLoaded());
              ++i)
             m.frames(1);
         m.frames(61 * 60);  // past the launch's grace of full-screen ads
         ADManager::ShowInterstitial();
         m.frames(60 * 3);  // its close button is up
         return ads::AdNetwork::current()->screens().fullScreenShowing();
     }},
};

// All shapes are 720 high, so only the width varies: 1560 / 720 is 2.167, the same as 19.5 / 9.
// The names become part of test names, where gtest takes only letters, digits and underscores,
// hence 19_5x9 without a dot.
const Shape kShapes[] = {{"4x3", 960, 720}, {"16x9", 1280, 720}, {"19_5x9", 1560, 720}, {"21x9", 1680, 720}};

std::vector<FitCase> allCases() {
    std::vector<FitCase> out;
    for (const Screen& s : kScreens)
        for (const Shape& sh : kShapes) out.push_back({s, sh});
    return out;
}

class LayoutFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LayoutFit, ControlsLieInsideTheScreenAndApart) {
    const FitCase& c = GetParam();
    MenuHost m;
    m.width = c.shape.width;
    m.height = c.shape.height;
    m.boot(c.screen.scene, [](PrefStore& p) {
        p.setInt(prefkeys::kTimeLine, 0);
        p.setInt(prefkeys::kSelectEnemyMod, 1);
        p.setInt(prefkeys::kLevel, 1);
    });
    m.frames(2);
    ASSERT_TRUE(c.screen.show(m)) << "the screen came up";
    m.frames(2);
    ui::layoutNow(m.engine());
    // The controls a player can reach now: under the covering ad, only the ad's.
    GameObject* cover = ads::AdNetwork::current()->screens().fullScreen();
    // The path is for messages and the object for the nesting test. The pointer is borrowed from
    // the scene, which holds because no frame runs after the list is built.
    struct Control {
        std::string path;
        ui::Rect rect;
        const GameObject* object;
    };
    std::vector<Control> controls;
    for (auto* s : m.engine().findObjectsOfType<ui::Selectable>()) {
        GameObject& o = s->gameObject();
        // Controls that cannot be pressed or focused are left out, so they may lie anywhere.
        // Without a covering ad the last condition drops out and the whole scene counts.
        if (!s->isInteractable() || !s->focusable() || (cover && !within(&o, cover))) continue;
        controls.push_back({o.path(), o.getComponent<ui::RectTransform>()->screenRect(), &o});
    }
    // The touch controls (the stick's area, the action buttons) take presses too.
    for (auto* r : m.engine().findObjectsOfType<ui::PointerEventRelay>()) {
        GameObject& o = r->gameObject();
        if (cover && !within(&o, cover)) continue;
        controls.push_back({o.path(), o.getComponent<ui::RectTransform>()->screenRect(), &o});
    }
    // With an empty list the loops below would compare nothing and the case would pass.
    ASSERT_FALSE(controls.empty());
    const float w = float(c.shape.width), h = float(c.shape.height);
    for (const Control& a : controls) {
        // Half a pixel of slack absorbs rounding: at width 960 a right edge of 960.5 still passes.
        // The y axis points up, so min.y is the bottom edge.
        EXPECT_GE(a.rect.min.x, -0.5f) << a.path << " runs off the left edge";
        EXPECT_GE(a.rect.min.y, -0.5f) << a.path << " runs off the bottom";
        EXPECT_LE(a.rect.max.x, w + 0.5f) << a.path << " runs off the right edge";
        EXPECT_LE(a.rect.max.y, h + 0.5f) << a.path << " runs off the top";
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Control &a = controls[i], &b = controls[j];
            // A control nested in another lies on it by design, so only unrelated pairs are
            // compared.
            if (within(a.object, b.object) || within(b.object, a.object)) continue;
            // Two controls overlap only when they share more than half a pixel on both axes. If
            // one ends at x = 200, a neighbour starting at 199.6 passes (200.1 is not below 200),
            // while one starting at 199 fails if their heights meet too.
            const bool overlap = a.rect.min.x + 0.5f < b.rect.max.x && b.rect.min.x + 0.5f < a.rect.max.x &&
                                 a.rect.min.y + 0.5f < b.rect.max.y && b.rect.min.y + 0.5f < a.rect.max.y;
            EXPECT_FALSE(overlap) << a.path << " overlaps " << b.path;
        }
}

// The options' message line (a key taken, a key refused) is read where it
// shows: inside the screen and clear of every control of both pages.
class OptionsMessageFit : public ::testing::TestWithParam<Shape> {};

TEST_P(OptionsMessageFit, LiesClearOfEveryControl) {
    MenuHost m;
    m.width = GetParam().width;
    m.height = GetParam().height;
    m.boot("main_menu", [](PrefStore& p) { p.setInt(prefkeys::kTimeLine, 0); });
    m.frames(2);
    ASSERT_TRUE(openOptions(m));
    m.frames(1);
    ASSERT_TRUE(m.click(kOptions + "controls_tab"));
    m.frames(1);
    // A refused key: the longest message the controls give.
    ASSERT_TRUE(m.click(kOptions + "controls_page/key_btn4"));
    m.frames(1);
    m.tap("F11");
    const std::string message = kOptions + "options_message";
    ASSERT_FALSE(m.text(message).empty());
    ASSERT_TRUE(m.active(message));
    // Each page has its own controls, so the message is measured against both, with a new layout
    // pass after each switch.
    for (const char* page : {"controls_tab", "video_tab"}) {
        ASSERT_TRUE(m.click(kOptions + page));
        m.frames(1);
        ui::layoutNow(m.engine());
        const ui::Rect line = m.find(message)->getComponent<ui::RectTransform>()->screenRect();
        EXPECT_GE(line.min.x, 0.0f);
        EXPECT_GE(line.min.y, 0.0f);
        EXPECT_LE(line.max.x, float(GetParam().width));
        EXPECT_LE(line.max.y, float(GetParam().height));
        for (auto* s : m.engine().findObjectsOfType<ui::Selectable>()) {
            GameObject& o = s->gameObject();
            if (!s->isInteractable() || !s->focusable()) continue;
            const ui::Rect r = o.getComponent<ui::RectTransform>()->screenRect();
            // No slack here, but the comparisons are strict, so a message that just touches a
            // control's edge is still clear of it.
            const bool overlap =
                line.min.x < r.max.x && r.min.x < line.max.x && line.min.y < r.max.y && r.min.y < line.max.y;
            EXPECT_FALSE(overlap) << "the message is hidden behind " << o.path() << " (" << page << ")";
        }
    }
}

// The roster's info card: the name, the price and the three stat rows read
// clear of each other and of SELECT and BUY, for a fighter owned and one
// for sale.
class InfoCardFit : public ::testing::TestWithParam<Shape> {};

TEST_P(InfoCardFit, TextsLieClearOfTheButtons) {
    MenuHost m;
    m.width = GetParam().width;
    m.height = GetParam().height;
    m.boot("main_menu", [](PrefStore& p) { p.setInt(prefkeys::kTimeLine, 0); });
    m.frames(2);
    ASSERT_TRUE(m.click(kColumn + "roster_btn"));
    const std::string card = kRoster + "/info_card/";
    // Fighter 0 is owned from the first launch and shows SELECT. Fighter 1 costs 500, which the
    // first launch's 1000 cash covers, so its card shows the price and BUY.
    for (const char* fighter : {"roster_btn0", "roster_btn1"}) {
        ASSERT_TRUE(m.click(kRoster + "/" + fighter)) << fighter;
        m.frames(2);
        ui::layoutNow(m.engine());
        std::vector<std::string> texts = {card + "p_name_label", card + "price_label"};
        for (const char* row : {"power", "speed", "stamina"}) {
            texts.push_back(card + "stat_" + row + "_label");
            texts.push_back(card + "stat_" + row + "_bar");
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Hidden texts are skipped, as the price is for an owned fighter. With all eight texts
            // shown, 28 pairs are compared.
            if (!m.active(texts[i])) continue;
            const ui::Rect a = m.find(texts[i])->getComponent<ui::RectTransform>()->screenRect();
            auto apart = [&](const ui::Rect& b) {
                return !(a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y);
            };
            for (const char* button : {"select_btn", "buy_btn"}) {
                if (!m.active(card + button)) continue;
                EXPECT_TRUE(apart(m.find(card + button)->getComponent<ui::RectTransform>()->screenRect()))
                    << texts[i] << " runs under " << button << " (" << fighter << ")";
            }
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                if (!m.active(texts[j])) continue;
                EXPECT_TRUE(apart(m.find(texts[j])->getComponent<ui::RectTransform>()->screenRect()))
                    << texts[i] << " overlaps " << texts[j] << " (" << fighter << ")";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, InfoCardFit, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Shapes, OptionsMessageFit, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// Names come out as Screens/LayoutFit.ControlsLieInsideTheScreenAndApart/Win_21x9, which lets a
// test filter pick one screen or one shape.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutFit, ::testing::ValuesIn(allCases()), [](const auto& info) {
    return std::string(info.param.screen.name) + "_" + info.param.shape.name;
});

}  // namespace
}  // namespace rh::test
