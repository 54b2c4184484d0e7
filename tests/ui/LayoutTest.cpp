// Canvas scaling and anchored rectangles on several screens.
#include <cmath>
#include <functional>

#include "UiFixture.h"
#include "platform/core/EngineRunner.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/UiSystem.h"

// Screen sizes name the rows of the layout tables ("1280x720").
namespace glm {
// Has to live in glm: GoogleTest finds PrintTo through the argument's own namespace. It serves
// every vec2 printed in this file's failures, and drops fractions.
inline void PrintTo(const vec2& v, std::ostream* os) { *os << int(v.x) << "x" << int(v.y); }
}  // namespace glm

namespace rh::ui::test {
namespace {

// `match` runs from 0, where only the width sets the scale, to 1, where only the height does.
struct ScaleCase {
    glm::vec2 screen;
    float match;
    float expected;
};

// The scale is (width / 1920)^(1 - match) * (height / 1080)^match. For 1080x2340 the ratios are
// 0.5625 and about 2.167, so a match of 0.5 gives about 1.104; a plain average would give 1.365.
// At 1280x720 both ratios are 2/3 and the match makes no difference.
TEST(CanvasScale, BlendsWidthAndHeightGeometrically) {
    const ScaleCase cases[] = {
        {{1920, 1080}, 0.5f, 1.0f},
        {{1280, 720}, 0.5f, 2.0f / 3.0f},
        {{1080, 2340}, 0.5f, std::sqrt((1080.0f / 1920.0f) * (2340.0f / 1080.0f))},
        {{1080, 2340}, 0.0f, 1080.0f / 1920.0f},
        {{1080, 2340}, 1.0f, 2340.0f / 1080.0f},
        {{2560, 1080}, 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        // The reference size is left at the canvas's default, which the expected values take to be
        // 1920x1080.
        Canvas canvas;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFor(c.screen), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    // In this mode the screen plays no part: the factor comes back as set, where scaling by screen
    // size would give 2/3.
    Canvas fixed;
    fixed.scaleMode = CanvasScaleMode::ConstantPixelSize;
    fixed.scaleFactor = 2.0f;
    EXPECT_FLOAT_EQ(fixed.scaleFor({1280, 720}), 2.0f);
}

// Expected rectangles in canvas units for a canvas of size (W, H).
struct AnchorCase {
    const char* name;
    // Anchors and pivot are fractions of a rectangle. `size` is added to the span between the
    // anchors, so it is the full size where they coincide and a difference where they are apart,
    // which is why it may be negative.
    glm::vec2 aMin, aMax, pivot, pos, size;
    // A function of the canvas size, because that size changes with the screen's shape.
    std::function<Rect(glm::vec2)> expected;
};

class AnchorLayout : public UiTest, public ::testing::WithParamInterface<glm::vec2> {};

TEST_P(AnchorLayout, RectanglesFollowTheirAnchors) {
    const glm::vec2 screen = GetParam();
    const AnchorCase cases[] = {
        {"top-left badge",
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -20},
         {400, 60},
         [](glm::vec2 c) {
             // The pivot is the top-left corner, put 20 right of and 20 below the canvas corner;
             // the 60 units of height hang down from there to c.y - 80.
             return Rect{{20, c.y - 80}, {420, c.y - 20}};
         }},
        {"inset panel",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         [](glm::vec2 c) {
             // The anchors span the whole canvas and -40 shortens each axis; the central pivot
             // splits that into 20 on every side.
             return Rect{{20, 20}, {c.x - 20, c.y - 20}};
         }},
        {"top-centre clock",
         {0.5f, 1},
         {0.5f, 1},
         {0.5f, 1},
         {0, -10},
         {200, 100},
         [](glm::vec2 c) {
             return Rect{{c.x / 2 - 100, c.y - 110}, {c.x / 2 + 100, c.y - 10}};
         }},
        {"right half bar",
         {0.5f, 1},
         {1, 1},
         {1, 1},
         {-30, -40},
         {-60, 36},
         [](glm::vec2 c) {
             // The anchors span c.x / 2 and the size takes 60 off. The right-hand pivot sits at
             // c.x - 30, so the left edge falls at c.x / 2 + 30: on a canvas 1920 wide the bar
             // runs from 990 to 1890.
             return Rect{{c.x / 2 + 30, c.y - 76}, {c.x - 30, c.y - 40}};
         }},
        {"bottom strip",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 0},
         {0, 120},
         [](glm::vec2 c) {
             return Rect{{0, 0}, {c.x, 120}};
         }},
    };
    GameObject* root = makeCanvas();
    std::vector<GameObject*> objs;
    // rect() takes the pivot last, while AnchorCase lists it before position and size.
    for (auto& c : cases) objs.push_back(rect(c.name, root, c.aMin, c.aMax, c.pos, c.size, c.pivot));
    layout(screen);
    const float s = canvas->scale();
    // Scale and size are read after the pass, since the layout for this screen sets them. The rows
    // are checked in these units and then scaled to pixels.
    const glm::vec2 units = canvas->size();
    EXPECT_NEAR(units.x * s, screen.x, 0.01f);
    for (std::size_t i = 0; i < objs.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        Rect e = cases[i].expected(units);
        expectRect(screenRectOf(objs[i]), e.min * s, e.max * s, 0.05f);
        // The world position is the pivot on screen.
        glm::vec2 pivotOnScreen = glm::mix(e.min, e.max, cases[i].pivot) * s;
        glm::vec3 world = objs[i]->transform().position();
        EXPECT_NEAR(world.x, pivotOnScreen.x, 0.05f);
        EXPECT_NEAR(world.y, pivotOnScreen.y, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, AnchorLayout,
                         ::testing::Values(glm::vec2(1920, 1080), glm::vec2(1280, 720),
                                           glm::vec2(1080, 2340)),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and each must be unique, so the sizes are joined by an "x".
                             return std::to_string(int(info.param.x)) + "x" +
                                    std::to_string(int(info.param.y));
                         });

using Layout = UiTest;

TEST_F(Layout, ChildPlacedInParentRectangle) {
    GameObject* root = makeCanvas();
    GameObject* panel = box("Panel", root, {960, 540}, {400, 200});
    // Anchor and pivot are both the bottom-right corner. The panel's is at (1160, 440), so the
    // offset puts this one's at (1150, 450) and the box reaches 50 left and up from there.
    GameObject* corner = rect("Corner", panel, {1, 0}, {1, 0}, {-10, 10}, {50, 50}, {1, 0});
    layout({1280, 720});
    const float s = 2.0f / 3.0f;
    expectRect(screenRectOf(panel), glm::vec2(760, 440) * s, glm::vec2(1160, 640) * s);
    expectRect(screenRectOf(corner), glm::vec2(1100, 450) * s, glm::vec2(1150, 500) * s);
}

TEST_F(Layout, ParentScaleScalesChildrenAboutItsPivot) {
    GameObject* root = makeCanvas();
    GameObject* base = box("Base", root, {500, 500}, {100, 100});
    GameObject* knob = box("Knob", base, {50, 50}, {20, 20});  // centre of the base
    // Doubling about the base's pivot at (500, 500) takes its half width from 50 to 100. The knob
    // sits on that point, so it grows from 20 to 40 without moving.
    base->transform().localScale = {2, 2, 1};
    layout();
    expectRect(screenRectOf(base), {400, 400}, {600, 600});
    expectRect(screenRectOf(knob), {480, 480}, {520, 520});
}

TEST_F(Layout, MovingTheTransformMovesTheRectangle) {
    // A joystick knob put under the finger by setting its world position.
    GameObject* root = makeCanvas();
    GameObject* area = rect("Area", root, {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
    GameObject* knob = box("Knob", area, {200, 200}, {80, 80});
    layout({1280, 720});
    knob->transform().setPosition({100, 200, 0});
    // The second pass must keep the new place, not put the knob back at its old anchored position.
    layout({1280, 720});
    glm::vec3 p = knob->transform().position();
    EXPECT_NEAR(p.x, 100, 0.01f);
    EXPECT_NEAR(p.y, 200, 0.01f);
    expectRect(screenRectOf(knob), glm::vec2(100, 200) - glm::vec2(40 * 2 / 3.0f),
               glm::vec2(100, 200) + glm::vec2(80 / 3.0f));
    auto* rt = knob->getComponent<RectTransform>();
    // Anchored at the area's bottom-left (its anchor point), in canvas units.
    EXPECT_NEAR(rt->anchoredPosition().x, 150.0f, 0.01f);
    // Pixels divided by the scale of 2/3: 100 becomes 150 units across and 200 becomes 300 up.
    EXPECT_NEAR(rt->anchoredPosition().y, 300.0f, 0.01f);
}

TEST_F(Layout, ScreenResizeKeepsCornersInCorners) {
    GameObject* root = makeCanvas();
    GameObject* pause = rect("Pause", root, {1, 1}, {1, 1}, {-20, -20}, {100, 100}, {1, 1});
    layout({1920, 1080});
    expectRect(screenRectOf(pause), {1800, 960}, {1900, 1060});
    layout({1080, 2340});
    // This screen has another shape than the reference, so the margin and the size are checked
    // against the canvas's own scale.
    const float s = canvas->scale();
    EXPECT_NEAR(screenRectOf(pause).max.x, 1080 - 20 * s, 0.05f);
    EXPECT_NEAR(screenRectOf(pause).max.y, 2340 - 20 * s, 0.05f);
    EXPECT_NEAR(screenRectOf(pause).width(), 100 * s, 0.05f);
}

TEST_F(Layout, HiddenObjectsWaitUntilShown) {
    GameObject* root = makeCanvas();
    GameObject* panel = box("Panel", root, {300, 300}, {100, 100});
    GameObject* label = box("Label", panel, {10, 20}, {10, 10});
    panel->setActive(false);
    layout();
    EXPECT_FALSE(panel->getComponent<RectTransform>()->laidOut());
    EXPECT_FALSE(label->getComponent<RectTransform>()->laidOut()) << "nothing under a hidden object either";
    panel->setActive(true);
    layout();
    EXPECT_NEAR(panel->transform().position().x, 300, 0.01f);
    // The label is placed from the panel's bottom-left corner at (250, 250), so its centre is
    // (260, 270).
    expectRect(screenRectOf(label), {255, 265}, {265, 275});
    // Hidden again, it keeps the place of its last pass while the screen changes.
    panel->setActive(false);
    layout({1280, 720});
    // A fresh pass at this size would have shrunk the panel to about 167..233.
    expectRect(screenRectOf(panel), {250, 250}, {350, 350});
}

TEST_F(Layout, AHiddenCanvasIsNotLaidOut) {
    GameObject* root = makeCanvas();
    GameObject* full = rect("Full", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    root->setActive(false);
    layout();
    EXPECT_FALSE(full->getComponent<RectTransform>()->laidOut());
    root->setActive(true);
    layout({1280, 720});
    expectRect(screenRectOf(full), {0, 0}, {1280, 720});
}

// Counts the layout passes that reach it.
class PassCounter : public UiComponent {
    RH_COMPONENT(PassCounter)
public:
    static void describe(TypeBuilder<PassCounter>&) {}
    // Counts only passes that reach its own object, so where it is attached decides what a test
    // can see.
    void onLayout() override { ++passes; }
    int passes = 0;
};
RH_DEFINE_COMPONENT(PassCounter)

TEST_F(Layout, WithNothingDrawnThePassWaitsForSomeoneToReadARectangle) {
    auto& sys = UiSystem::install(engine);
    // These tests go through the installed system and not the fixture's layout(), so the screen
    // size must be set here.
    sys.setScreenSize({1280, 720});
    GameObject* root = makeCanvas();
    auto* counter = root->addComponent<PassCounter>();
    GameObject* full = rect("Full", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0f / 60);
    EXPECT_EQ(counter->passes, 0) << "frames that nobody reads lay nothing out";
    // This first read triggers the pass that the three frames put off.
    expectRect(screenRectOf(full), {0, 0}, {1280, 720});
    EXPECT_EQ(counter->passes, 1);
    EXPECT_FLOAT_EQ(canvas->scale(), 2.0f / 3.0f);
    EXPECT_EQ(counter->passes, 1) << "one pass serves every read until the next frame";
    engine.runFrame(1.0f / 60);
    // The result is dropped on purpose: the call is made for the layout it sets off.
    full->getComponent<RectTransform>()->screenRect();
    EXPECT_EQ(counter->passes, 2) << "a read after the next frame lays out again";

    int drawn = 0;
    // With a draw hook set, every frame needs its layout: three frames take the count from 2 to 5,
    // with no reads involved.
    sys.drawHook = [&](Engine&, glm::ivec2) { ++drawn; };
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0f / 60);
    EXPECT_EQ(drawn, 3);
    EXPECT_EQ(counter->passes, 5) << "a drawn frame is laid out before it is drawn";
    screenRectOf(full);
    EXPECT_EQ(counter->passes, 5) << "the drawn frame's pass serves the reads after it";
}

TEST_F(Layout, WithNothingDrawnAReadLaysOutOnlyTheObjectsItsRectangleDependsOn) {
    auto& sys = UiSystem::install(engine);
    sys.setScreenSize({1280, 720});
    GameObject* hud = makeCanvas("Hud");
    auto* hudPasses = hud->addComponent<PassCounter>();
    GameObject* panel = rect("Panel", hud, {0.5f, 1}, {0.5f, 1}, {0, -50}, {400, 100}, {0.5f, 1});
    GameObject* label = rect("Label", panel, {0, 0}, {1, 1}, {10, 0}, {-40, -20});
    GameObject* sibling = rect("Sibling", hud, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* siblingPasses = sibling->addComponent<PassCounter>();
    GameObject* menu = makeCanvas("Menu");
    auto* menuPasses = menu->addComponent<PassCounter>();
    engine.runFrame(1.0f / 60);

    // The label depends on the panel and the panel on the Hud canvas, so only that line is laid
    // out.
    const Rect read = screenRectOf(label);
    EXPECT_EQ(hudPasses->passes, 1) << "the canvas above the label is placed";
    EXPECT_EQ(siblingPasses->passes, 0) << "objects beside the line wait";
    EXPECT_EQ(menuPasses->passes, 0) << "other canvases wait";
    screenRectOf(label);
    label->getComponent<RectTransform>()->laidOut();
    EXPECT_EQ(hudPasses->passes, 1) << "one layout serves the label's reads until the next frame";

    // The full pass is the yardstick: the partial one must have given the label the same
    // rectangle.
    layoutAll(engine, {1280, 720});
    const Rect full = screenRectOf(label);
    expectRect(read, full.min, full.max, 1e-3f);
    // Two empty rectangles would also have matched.
    EXPECT_GT(read.size().x, 0.0f);
}

TEST_F(Layout, ObjectWithoutRectTransformPassesItsParentRectangleOn) {
    GameObject* root = makeCanvas();
    // The group has no rectangle of its own, so the child's anchors must stretch over the canvas.
    GameObject* group = engine.createObject("Group", root);
    GameObject* full = rect("Full", group, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    layout({1280, 720});
    expectRect(screenRectOf(full), {0, 0}, {1280, 720});
}

TEST_F(Layout, UiSystemScreenSizeDrivesLayoutNow) {
    auto& sys = UiSystem::install(engine);
    EXPECT_EQ(&UiSystem::install(engine), &sys) << "installing twice gives the same system";
    sys.setScreenSize({1280, 720});
    GameObject* root = makeCanvas();
    GameObject* full = rect("Full", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    engine.runFrame(1.0f / 60);  // the system lays out after the overlay pass
    // No draw hook is set, so this read sets off the layout, as the pass counts above show.
    expectRect(screenRectOf(full), {0, 0}, {1280, 720});
    EXPECT_FLOAT_EQ(canvas->scale(), 2.0f / 3.0f);
}

TEST(LayoutScene, SceneFileLaysOut) {
    EngineRunner engine;
    // The UI types have to be registered before the scene that uses them is loaded.
    registerUiComponents(engine.registry());
    engine.setAssetDir(UI_TEST_ASSETS);
    ASSERT_TRUE(engine.loadSceneNow("layout")) << engine.lastError();
    layoutAll(engine, {1280, 720});
    const float s = 2.0f / 3.0f;
    auto* bar = engine.findById("bar")->getComponent<RectTransform>();
    // In canvas units the bar spans 40 to 840 and lies 60 to 100 below the top edge. The label
    // shares its left edge and height but only half its width.
    expectRect(bar->screenRect(), glm::vec2(40, 1080 - 100) * s, glm::vec2(840, 1080 - 60) * s, 0.05f);
    auto* label = engine.findById("label")->getComponent<RectTransform>();
    expectRect(label->screenRect(), glm::vec2(40, 1080 - 100) * s, glm::vec2(440, 1080 - 60) * s, 0.05f);
}

}  // namespace
}  // namespace rh::ui::test
