// Drawing on Mesa's software rasteriser: shapes, text, fills, opacity, and
// a picture of the widget prefabs for a person to look at.
#include <unistd.h>

#include "GlUiFixture.h"
#include "platform/render/Image.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rh::ui::test {
namespace {

using Drawing = GlUiTest;

// Compares red, green and blue within a tolerance and ignores alpha. The label tells which sampled
// point failed, since one test checks several.
void expectColor(glm::vec4 got, glm::vec3 want, float tol, const char* where) {
    EXPECT_NEAR(got.r, want.r, tol) << where;
    EXPECT_NEAR(got.g, want.g, tol) << where;
    EXPECT_NEAR(got.b, want.b, tol) << where;
}

TEST_F(Drawing, PanelWithRoundedCornersAndText) {
    GameObject* root = makeCanvas();
    GameObject* panel = box("Panel", root, {960, 540}, {800, 500});  // 960x540 screen: scale 0.5
    auto* img = panel->addComponent<Image>();
    img->color = {0.1f, 0.2f, 0.6f, 1};
    // In canvas units, so 40 pixels on this half-size screen.
    img->cornerRadius = 80;
    // Anchored to the panel's upper half, which is y 270..395 on screen; y counts up from the
    // bottom of the picture.
    GameObject* title = rect("Title", panel, {0, 0.5f}, {1, 1}, {0, 0}, {0, 0});
    auto* t = title->addComponent<Text>();
    t->text = "KO";
    t->fontSize = 200;
    t->bold = true;
    t->color = {1, 1, 1, 1};
    render::Image out = draw({960, 540});
    ASSERT_FALSE(out.empty());
    // Panel: x 280..680, y 145..395 on screen; title in its upper half.
    expectColor(at(out, 300, 170), {0.1f, 0.2f, 0.6f}, 0.02f, "inside the panel, below the title");
    expectColor(at(out, 100, 100), {0, 0, 0}, 0.01f, "outside the panel");
    // Just inside the panel's square corner but outside its arc: the arc's centre is (320, 185),
    // about 55 pixels away, and the radius is 40.
    expectColor(at(out, 281, 146), {0, 0, 0}, 0.01f, "the rounded-off corner");
    expectColor(at(out, 300, 270), {0.1f, 0.2f, 0.6f}, 0.02f, "the left edge's middle is not rounded");
    int white = 0, whiteOutside = 0;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            glm::vec4 p = at(out, x, y);
            // A high threshold leaves out the letters' soft edges, where white blends with the
            // blue.
            if (p.r > 0.9f && p.g > 0.9f && p.b > 0.9f) {
                bool inTitle = x >= 280 && x < 680 && y >= 270 && y < 395;
                (inTitle ? white : whiteOutside)++;
            }
        }
    EXPECT_GT(white, 2000) << "the letters are drawn in the title's half";
    // No white pixel anywhere else in the picture, so the text neither spills out of its half nor
    // shows up twice.
    EXPECT_EQ(whiteOutside, 0);
    // Panel and letters must share one batch; a change that splits them by texture or shader fails
    // here.
    EXPECT_EQ(renderer_->stats().drawCalls, 1);
}

TEST_F(Drawing, RadialFillShowsItsShare) {
    GameObject* root = makeCanvas();
    auto* img = box("Timer", root, {960, 540}, {400, 400})->addComponent<Image>();
    img->sprite = "circle";
    img->color = {0, 1, 0, 1};
    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = 2;  // from the top, clockwise: the upper-right quarter
    img->setFillAmount(0.25f);
    render::Image out = draw({1920, 1080});
    // Offset (100, 100) is about 141 from the centre, inside the radius of 200. The next two
    // points mirror it into quarters that must stay empty.
    expectColor(at(out, 960 + 100, 540 + 100), {0, 1, 0}, 0.02f, "upper right");
    expectColor(at(out, 960 - 100, 540 + 100), {0, 0, 0}, 0.02f, "upper left");
    expectColor(at(out, 960 + 100, 540 - 100), {0, 0, 0}, 0.02f, "lower right");
    // This point lies in the filled quarter and in the image's square, but about 269 from the
    // centre, so only the round shape keeps it empty.
    expectColor(at(out, 960 + 190, 540 + 190), {0, 0, 0}, 0.02f, "outside the circle");
}

TEST_F(Drawing, GroupOpacityBlendsOverTheBackground) {
    GameObject* root = makeCanvas();
    root->addComponent<CanvasGroup>()->alpha = 0.5f;
    rect("Full", root, {0, 0}, {1, 1}, {0, 0}, {0, 0})->addComponent<Image>()->color = {1, 0, 0, 1};
    // The second argument is the background, blue here so that the blend can be told from plain
    // darkening.
    render::Image out = draw({320, 180}, {0, 0, 1});
    // Half of each colour: red 1 * 0.5 and blue 1 * (1 - 0.5).
    expectColor(at(out, 160, 90), {0.5f, 0, 0.5f}, 0.02f, "half red over blue");
}

TEST_F(Drawing, BarDrainsFromItsFillSide) {
    GameObject* root = makeCanvas();
    GameObject* barObj = box("Bar", root, {960, 540}, {1000, 100});  // x 460..1460
    auto* bar = barObj->addComponent<Slider>();
    bar->hasHandle = false;
    bar->direction = SliderDirection::RightToLeft;
    // A clear track lets the black background show where the bar has drained.
    bar->trackColor = {0, 0, 0, 0};
    bar->fillColor = {1, 1, 0, 1};
    bar->cornerRadius = 0;
    bar->setMaxValue(100);
    // 30 of 100 fills 300 of the 1000 units, from the right: x 1160..1460. The samples at 1400 and
    // 600 fall on either side of that edge.
    bar->setValue(30);
    render::Image out = draw({1920, 1080});
    expectColor(at(out, 1400, 540), {1, 1, 0}, 0.02f, "the filled right part");
    expectColor(at(out, 600, 540), {0, 0, 0}, 0.02f, "the drained left part");
}

TEST(DrawingEs, ShadersBuildForOpenGlEs3) {
    std::string error;
    auto ctx = render::OffscreenContext::create(render::GlApi::Es30, &error);
    // A machine without OpenGL ES 3 skips the test, while shaders that fail to build on one that
    // has it are an error. The context is declared before the renderer, so it is destroyed after
    // it.
    if (!ctx) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << error;
    auto r = UiRenderer::create(render::GlApi::Es30, RH_ASSET_DIR, &error);
    EXPECT_TRUE(r) << error;
}

TEST_F(Drawing, WidgetPrefabsPicture) {
    engine.setAssetDir(previewAssetDir());
    ASSERT_TRUE(engine.loadSceneNow("ui_preview")) << engine.lastError();
    auto* hp = engine.findById("p1_health")->getComponent<Slider>();
    // Lets the bar settle at its first value, so that the drop to 62 has a trail to show.
    engine.runFrame(0.1f);
    hp->setValue(62);
    engine.runFrame(0.1f);  // the trail still shows where the bar was
    render::Image out = draw({1920, 1080});
    const std::string path = std::string(UI_TEST_OUTPUT) + "/ui_widgets.png";
    // Written before the colours are checked, so the picture is there to look at even when a check
    // fails.
    ASSERT_TRUE(render::writePng(path, out)) << path;
    // The health bar (x 80..800 at the top-left): full part yellow, drained part dark.
    glm::vec4 full = at(out, 200, 1080 - 96);
    EXPECT_GT(full.r, 0.9f);
    EXPECT_GT(full.g, 0.6f);
    EXPECT_LT(full.b, 0.5f);
    glm::vec4 drained = at(out, 760, 1080 - 96);
    EXPECT_LT(drained.g, 0.3f) << "red trail or dark track, not yellow";
}

}  // namespace
}  // namespace rh::ui::test

namespace rh::ui::test {
namespace {

TEST_F(Drawing, IconSheetPicture) {
    engine.setAssetDir(previewAssetDir());
    ASSERT_TRUE(engine.loadSceneNow("icon_sheet")) << engine.lastError();
    render::Image out = draw({1920, 1080});
    ASSERT_TRUE(render::writePng(std::string(UI_TEST_OUTPUT) + "/ui_icons.png", out));
    // The circle (first cell) is filled at its centre, with its dark outline at the edge.
    glm::vec4 c = at(out, 140, 1080 - 300);
    EXPECT_GT(c.r, 0.9f);
    EXPECT_GT(c.g, 0.7f);
    // 97 pixels to the right of the circle's centre, which falls on the outline.
    glm::vec4 rim = at(out, 140 + 97, 1080 - 300);
    EXPECT_LT(rim.r, 0.6f);
}

}  // namespace
}  // namespace rh::ui::test
