// What the painter would draw: order, group opacity, tints, text placement.
#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPainter.h"

namespace rh::ui::test {
namespace {

// Each test builds a small canvas tree, and paint() lays it out, collects the engine's UI nodes
// and has UiPainter turn them into a UiDrawList. The checks then read that list directly: how many
// quads there are, in what order, and what their vertices carry. A quad is four vertices, so quad
// n starts at vertex n * 4. The loaded fonts and icons are shared by the whole suite, while SetUp
// gives each test its own root canvas.
class Painting : public UiTest {
protected:
    // Runs once before the first test, so the fonts and icons are loaded a single time. Tests that
    // draw text still assert fonts.ready() themselves before they rely on glyphs.
    static void SetUpTestSuite() {
        resources_ = new UiResources();
        resources_->load(RH_ASSET_DIR);
    }
    static void TearDownTestSuite() {
        delete resources_;
        resources_ = nullptr;
    }
    void SetUp() override { root = makeCanvas(); }

    // Lays out again on each call and fills a new list, so a test can change a component and call
    // it again without counting quads from the earlier pass.
    UiDrawList paint() {
        layout();
        UiDrawList list;
        UiPainter(*resources_).paintNodes(collectUiNodes(engine), list);
        return list;
    }
    // The position is the centre of a 100x100 box. With the default position, images under the
    // same parent cover each other exactly, so only their order in the list decides which one
    // shows.
    Image* image(const char* name, GameObject* parent, glm::vec4 color, glm::vec2 at = {500, 500}) {
        GameObject* o = box(name, parent, at, {100, 100});
        auto* img = o->addComponent<Image>();
        img->color = color;
        return img;
    }
    // Reads the quad's first vertex only. Colours are packed in the vertex, so 0 and 1 come back
    // exactly but other values are compared within 1/255.
    static glm::vec4 quadColor(const UiDrawList& l, std::size_t quad) {
        return unpackColor(l.vertices()[quad * 4].color);
    }

    static inline UiResources* resources_ = nullptr;
    GameObject* root = nullptr;
};

TEST_F(Painting, LaterSiblingsDrawAfterEarlierOnes) {
    image("Red", root, {1, 0, 0, 1});
    image("Green", root, {0, 1, 0, 1});
    UiDrawList l = paint();
    ASSERT_EQ(l.quadCount(), 2u);
    EXPECT_EQ(quadColor(l, 0), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(quadColor(l, 1), glm::vec4(0, 1, 0, 1));
}

TEST_F(Painting, CanvasSortOrderComesFirst) {
    GameObject* top = makeCanvas("Popup");
    // The fixture's canvas pointer follows the latest makeCanvas call, so this raises the popup
    // and leaves the first canvas at 0.
    canvas->sortOrder = 5;
    // Made before the HUD image on purpose: creation order alone would draw it first, so finding
    // it as quad 1 proves that the sort order decides.
    image("OnPopup", top, {0, 0, 1, 1});
    image("OnHud", root, {1, 0, 0, 1});  // the first canvas, sort order 0
    UiDrawList l = paint();
    ASSERT_EQ(l.quadCount(), 2u);
    EXPECT_EQ(quadColor(l, 1), glm::vec4(0, 0, 1, 1));
}

TEST_F(Painting, GroupAlphaMultipliesDownTheTree) {
    // Anchors 0..1 with zero offset and size make the group fill its parent.
    GameObject* outer = rect("Outer", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    outer->addComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = rect("Inner", outer, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* innerGroup = inner->addComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    image("Img", inner, {1, 1, 1, 0.8f});
    UiDrawList l = paint();
    ASSERT_EQ(l.quadCount(), 1u);
    // Both groups count: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_NEAR(quadColor(l, 0).a, 0.2f, 1.0f / 255);
    innerGroup->ignoreParentGroups = true;
    // The outer group drops out and the inner one still applies: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(quadColor(paint(), 0).a, 0.4f, 1.0f / 255);
    innerGroup->alpha = 0.0f;
    EXPECT_EQ(paint().quadCount(), 0u) << "an invisible group draws nothing";
}

TEST_F(Painting, HiddenObjectsAndCanvasesDrawNothing) {
    Image* img = image("Img", root, {1, 1, 1, 1});
    img->gameObject().setActive(false);
    EXPECT_EQ(paint().quadCount(), 0u);
    // Shown again first, so that the second empty list can only come from the disabled canvas.
    img->gameObject().setActive(true);
    canvas->setEnabled(false);
    EXPECT_EQ(paint().quadCount(), 0u);
}

TEST_F(Painting, ButtonTintsItsGraphicByState) {
    Image* img = image("Btn", root, {0.5f, 0.5f, 0.5f, 1});
    auto* b = img->gameObject().addComponent<Button>();
    b->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    b->setPressed(true, true);
    glm::vec4 c = quadColor(paint(), 0);
    // The state colour multiplies the image's own colour: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(c.r, 0.25f, 1.0f / 255);
    b->setPressed(false, false);
    b->interactable = false;
    // The image's alpha is 1, so the product is the disabled colour's alpha itself.
    EXPECT_NEAR(quadColor(paint(), 0).a, b->disabledColor.a, 1.0f / 255);
}

TEST_F(Painting, HeldButtonShrinksWithItsLabel) {
    Image* img = image("Btn", root, {1, 1, 1, 1});
    auto* b = img->gameObject().addComponent<Button>();
    // A child's position counts from its parent's lower-left corner, so (50, 50) is the middle of
    // the 100x100 button. The icon has no Button of its own and can only shrink through its
    // parent.
    image("Icon", &img->gameObject(), {1, 1, 1, 1}, {50, 50});
    b->setPressed(true, true);
    UiDrawList l = paint();
    ASSERT_EQ(l.quadCount(), 2u);
    // Both shrink about the button's centre (500, 500).
    for (std::size_t q = 0; q < 2; ++q) EXPECT_NEAR(l.vertices()[q * 4].shape.x, 50 * b->pressedScale, 1e-3f);
}

TEST_F(Painting, ImageCarriesShapeFillAndOutline) {
    Image* img = image("Timer", root, {1, 1, 1, 1});
    img->sprite = "circle";
    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = 2;
    img->setFillAmount(1.5f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1.0f) << "held within 0..1";
    img->setFillAmount(0.25f);
    img->outlineWidth = 4;
    UiDrawList l = paint();
    ASSERT_EQ(l.quadCount(), 1u);
    const UiVertex& v = l.vertices()[0];
    EXPECT_FLOAT_EQ(v.shape.z, 50.0f) << "a circle's radius is half its side";
    EXPECT_FLOAT_EQ(v.shape.w, 4.0f);
    EXPECT_FLOAT_EQ(v.params.z, 0.25f);
    // Fill method and origin travel together in one float, which must match what fillSpec packs
    // for this image.
    EXPECT_FLOAT_EQ(v.params.w, fillSpec(3, 2, true));
}

TEST_F(Painting, IconSpritesComeFromTheAtlas) {
    Image* img = image("Pause", root, {1, 1, 1, 1});
    img->sprite = "pause";
    // A shadow colour with some alpha adds a quad ahead of the image, so the icon's own vertices
    // start at index 4.
    img->shadowColor = {0, 0, 0, 0.5f};
    UiDrawList l = paint();
    ASSERT_EQ(l.quadCount(), 2u) << "shadow, then the icon";
    EXPECT_EQ(int(l.vertices()[4].params.x), int(QuadMode::Icon));
    EXPECT_GT(l.vertices()[4].uv.x + l.vertices()[4].uv.y, 0.0f);
    // Each name the atlas lists must resolve to an index of 0 or more; -1 is the answer for an
    // unknown name.
    for (const auto& name : IconAtlas::names()) EXPECT_GE(resources_->icons.find(name), 0) << name;
    EXPECT_EQ(resources_->icons.find("nope"), -1);
}

TEST_F(Painting, LabelGlyphsSitInsideTheirRectangle) {
    ASSERT_TRUE(resources_->fonts.ready());
    GameObject* o = box("Clock", root, {960, 1000}, {240, 120});
    auto* t = o->addComponent<Text>();
    t->text = "99";
    t->fontSize = 80;
    t->alignment = int(TextAlign::Center);
    t->outline = 3;
    UiDrawList l = paint();
    // One quad for each digit: the outline is carried in shape.w and adds no quads.
    ASSERT_EQ(l.quadCount(), 2u);
    // The label's box in screen units: 960 ± 120 across and 1000 ± 60 up.
    Rect r{{840, 940}, {1080, 1060}};
    for (std::size_t q = 0; q < 2; ++q) {
        // Vertices 0 and 2 are opposite corners, so their average is the middle of the glyph's
        // quad.
        glm::vec2 c = (l.vertices()[q * 4].pos + l.vertices()[q * 4 + 2].pos) * 0.5f;
        EXPECT_TRUE(r.contains(c)) << c.x << "," << c.y;
        EXPECT_EQ(int(l.vertices()[q * 4].params.x), int(QuadMode::Glyph));
        EXPECT_GT(l.vertices()[q * 4].shape.w, 0.0f) << "outline width";
    }
}

TEST_F(Painting, OverlayTextFromTheTopLeftCorner) {
    ASSERT_TRUE(resources_->fonts.ready());
    // The overlay's items are static state, so this clears what may be left from before; the count
    // of 2 below depends on it.
    Overlay::beginFrame();
    Overlay::drawText("Ping: 42", {10, 10}, {1, 0, 0, 1});
    Overlay::drawText("Total Player Count: 2", {10, 10 + Overlay::lineHeight()});
    ASSERT_EQ(Overlay::items().size(), 2u);
    UiDrawList l;
    UiPainter(*resources_).paintOverlay(Overlay::items(), {1280, 720}, l);
    ASSERT_GT(l.quadCount(), 0u);
    // Start beyond any real coordinate, so the first vertex replaces both.
    float top = -1e9f, left = 1e9f;
    for (auto& v : l.vertices()) {
        top = std::max(top, v.pos.y);
        left = std::min(left, v.pos.x);
    }
    // Overlay positions count down from the top, but vertices count up from the bottom: y = 10 on
    // a 720 high screen lands near 710. The slack leaves room for the space around the letters.
    EXPECT_LT(top, 720 - 10 + 8) << "the first line starts near the top edge";
    EXPECT_GT(top, 720 - 10 - 30);
    EXPECT_NEAR(left, 10, 8);
    Overlay::beginFrame();
    EXPECT_TRUE(Overlay::items().empty());
}

}  // namespace
}  // namespace rh::ui::test
