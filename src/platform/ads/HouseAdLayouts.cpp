/*
 * Builds the object trees that show a creative as a banner, an interstitial or a video ad. Small
 * helpers create a positioned node and then add an image or a text to it, and the three builders
 * assemble these from the creative's colours, words and picture. Parts that change while an ad
 * runs, such as the close and skip buttons, the countdown and the progress bar, are made hidden,
 * blank or at zero for the code that runs the ad. Children carry fixed names by which they can be
 * found again, so a rename here must be matched wherever a part is looked up. Sizes are in canvas
 * units of a 1080-high screen.
 */
#include "platform/ads/HouseAdLayouts.h"

#include "platform/ads/HouseAdCreative.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rh::ads {

using glm::vec2;
using glm::vec4;
using ui::Image;
using ui::RectTransform;
using ui::Text;
using ui::TextAlign;

namespace {

// Gives each object its RectTransform at once, which rt() depends on.
GameObject* node(GameObject* parent, const char* name) {
    GameObject* o = parent->engine().createObject(name, parent);
    o->addComponent<RectTransform>();
    return o;
}

// Dereferences without a check, so it may only be given objects that came from node() or a helper
// built on it.
RectTransform& rt(GameObject* o) { return *o->getComponent<RectTransform>(); }

GameObject* fixedNode(GameObject* parent, const char* name, vec2 anchor, vec2 pos, vec2 size) {
    GameObject* o = node(parent, name);
    rt(o).setFixed(anchor, pos, size);
    return o;
}

// Fills the parent except for the insets: insetMin is kept free at the left and bottom, insetMax
// at the right and top, both as positive distances inward.
GameObject* stretchNode(GameObject* parent, const char* name, vec2 insetMin = {0, 0},
                        vec2 insetMax = {0, 0}) {
    GameObject* o = node(parent, name);
    rt(o).setStretch(insetMin, insetMax);
    return o;
}

// Equal colours give a flat fill and leave the gradient off. Presses are refused by default so
// that decoration does not catch them; the three ad roots, Close and Skip ask for them.
Image* paint(GameObject* o, vec4 top, vec4 bottom, float corner, bool takesPresses = false) {
    auto* img = o->addComponent<Image>();
    img->color = top;
    if (top != bottom) {
        img->gradient = ui::GradientDirection::Vertical;
        img->gradientColor = bottom;
    }
    img->cornerRadius = corner;
    img->raycastTarget = takesPresses;
    return img;
}

// The words come from data and vary in length, so bestFit is on for every text. The component is
// returned so that a caller can still change its outline, wrapping or shadow.
Text* write(GameObject* o, const std::string& text, float size, vec4 color, TextAlign align, bool bold) {
    auto* t = o->addComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = int(align);
    t->bold = bold;
    t->bestFit = true;
    t->shadowColor = {0, 0, 0, 0.45f};
    t->shadowOffset = {0, -2};
    return t;
}

// Scales the colour and keeps the alpha: an accent of (1, 0.6, 0.1) by 0.72 becomes (0.72, 0.432,
// 0.072).
vec4 darker(vec4 c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }

const vec4 kWhite{1, 1, 1, 1};
const vec4 kSoft{0.86f, 0.88f, 0.95f, 1};

// The small "AD" mark every ad carries.
void adMark(GameObject* parent, vec2 anchor, vec2 pos, vec2 size, float fontSize) {
    GameObject* mark = fixedNode(parent, "AdMark", anchor, pos, size);
    // The corner follows the height, so a mark 16 high gets a radius of 4 and one 50 high gets
    // 12.5.
    paint(mark, {1.0f, 0.84f, 0.2f, 1}, {1.0f, 0.84f, 0.2f, 1}, size.y * 0.25f);
    GameObject* label = stretchNode(mark, "Label");
    write(label, "AD", fontSize, {0.15f, 0.1f, 0.0f, 1}, TextAlign::Center, true)->shadowColor = {0, 0, 0, 0};
}

// A call-to-action plate: a button that the full-screen ads wire to the game.
void actionPlate(GameObject* parent, const Creative& c, vec2 anchor, vec2 pos, vec2 size, float fontSize) {
    // A creative without action text gets no plate, so code that looks for "Action" must accept
    // null.
    if (c.action.empty()) return;
    GameObject* plate = fixedNode(parent, "Action", anchor, pos, size);
    Image* img = paint(plate, c.accent, darker(c.accent, 0.72f), size.y * 0.3f);
    plate->addComponent<ui::Button>();
    img->outlineWidth = 2.0f;
    img->outlineColor = {1, 1, 1, 0.7f};
    img->shadowColor = {0, 0, 0, 0.45f};
    GameObject* label = stretchNode(plate, "Label", {12, 0}, {12, 0});
    write(label, c.action, fontSize, kWhite, TextAlign::Center, true)->outline = 1.5f;
}

}  // namespace

// `side` is baked into the shapes' sizes, corners and outlines, while their places are anchors
// that follow the picture's rectangle. A caller that calls setFixed() on the picture afterwards
// must therefore pass the same side again, or the shapes spread apart or crowd together.
GameObject* buildPicture(GameObject* parent, const Creative& c, float side) {
    GameObject* pic = node(parent, "Picture");
    rt(pic).sizeDelta = {side, side};
    int i = 0;
    for (const CreativeShape& s : c.art) {
        std::string name = "Shape" + std::to_string(i++);
        GameObject* o = node(pic, name.c_str());
        RectTransform& r = rt(o);
        // Both anchors on one point make sizeDelta the shape's actual size: 0.8 of a picture 640
        // wide is 512 units.
        r.anchorMin = r.anchorMax = s.at;
        r.sizeDelta = s.size * side;
        auto* img = o->addComponent<Image>();
        img->sprite = s.sprite;
        img->color = s.color;
        img->cornerRadius = s.corner * side;
        img->raycastTarget = false;
        if (s.outline.a > 0.0f) {
            // Icons keep their outline inside their distance field's reach.
            const bool icon = !s.sprite.empty() && s.sprite != "circle";
            // At a side of 640 an icon's outline is 3.2 units and another shape's 7.68. At 44 both
            // would fall below one unit, so the floor of 1 keeps them visible.
            img->outlineWidth = std::max(1.0f, side * (icon ? 0.005f : 0.012f));
            img->outlineColor = s.outline;
        }
    }
    return pic;
}

RectTransform* buildBanner(GameObject* parent, AdSize size, AdPosition position, const Creative& c) {
    const vec2 anchor = adPositionAnchor(position);
    // Indexed by the enum's value, so the names must stay in the order of AdPosition.
    static const char* const kNames[] = {"Top",        "Bottom",      "TopLeft", "TopRight",
                                         "BottomLeft", "BottomRight", "Center"};
    GameObject* root = node(parent, kNames[int(position)]);
    RectTransform& r = rt(root);
    // With the pivot on the anchor and no offset, the banner lies flush against its edge or corner
    // and extends inward: TopRight puts its own top right corner on the screen's.
    r.pivot = anchor;
    if (size == AdSize::SmartBanner) {
        // The anchors span the whole width, so a width delta of 0 means as wide as the parent. The
        // position then only decides the height on screen. Only the y of the size is used, which
        // is why a canvas width of 0 will do.
        r.anchorMin = {0.0f, anchor.y};
        r.anchorMax = {1.0f, anchor.y};
        r.sizeDelta = {0.0f, adSizeUnits(size, 0.0f).y};
    } else {
        r.anchorMin = r.anchorMax = anchor;
        r.sizeDelta = adSizeUnits(size, 0.0f);
    }
    r.setAnchoredPosition({0, 0});
    // The banner takes the presses that land on it, as an ad view does.
    Image* bg = paint(root, c.top, c.bottom, size == AdSize::SmartBanner ? 0.0f : 6.0f, true);
    bg->outlineWidth = 2.0f;
    bg->outlineColor = c.accent;

    switch (size) {
        case AdSize::Banner: {
            // The picture ends at 5 + 44 = 49 and the headline starts at 56. On the right, 34
            // units clear the mark, which takes 4 + 26 = 30. That leaves 230 of the 320 units for
            // the headline; this size has no room for body or action.
            GameObject* pic = buildPicture(root, c, 44.0f);
            rt(pic).setFixed({0, 0.5f}, {5, 0}, {44, 44});
            rt(pic).pivot = {0, 0.5f};
            GameObject* head = stretchNode(root, "Headline", {56, 6}, {34, 6});
            write(head, c.headline, 22, kWhite, TextAlign::Left, true)->wrap = false;
            adMark(root, {1, 1}, {-4, -4}, {26, 16}, 12);
            break;
        }
        case AdSize::SmartBanner: {
            GameObject* pic = buildPicture(root, c, 80.0f);
            rt(pic).setFixed({0, 0.5f}, {16, 0}, {80, 80});
            GameObject* head = node(root, "Headline");
            rt(head).anchorMin = {0, 0.5f};
            rt(head).anchorMax = {1, 1};
            // 112 units on the left clear the picture, which ends at 16 + 80 = 96, and 320 on the
            // right clear the action plate, which takes 60 + 240 = 300. On a canvas 1920 wide the
            // text gets 1488. The left pivot makes the 112 below the text's left edge. Body
            // repeats these numbers, so change them together.
            rt(head).sizeDelta = {-(112 + 320), -6};
            rt(head).pivot = {0, 0.5f};
            rt(head).setAnchoredPosition({112, -3});
            write(head, c.headline, 36, kWhite, TextAlign::Left, true)->wrap = false;
            GameObject* body = node(root, "Body");
            rt(body).anchorMin = {0, 0};
            rt(body).anchorMax = {1, 0.5f};
            rt(body).sizeDelta = {-(112 + 320), -8};
            rt(body).pivot = {0, 0.5f};
            rt(body).setAnchoredPosition({112, 2});
            write(body, c.body, 24, kSoft, TextAlign::Left, false)->wrap = false;
            actionPlate(root, c, {1, 0.5f}, {-60, 0}, {240, 60}, 26);
            adMark(root, {0, 1}, {4, -4}, {34, 20}, 14);
            break;
        }
        // Stacked within 250 units, measured from the top: picture 8 to 118, headline 124 to 156,
        // body 158 to 202, action 210 to 242. Making one part taller means moving those after it.
        case AdSize::MediumRectangle: {
            GameObject* pic = buildPicture(root, c, 110.0f);
            rt(pic).setFixed({0.5f, 1}, {0, -8}, {110, 110});
            GameObject* head = fixedNode(root, "Headline", {0.5f, 1}, {0, -124}, {280, 32});
            write(head, c.headline, 24, kWhite, TextAlign::Center, true);
            GameObject* body = fixedNode(root, "Body", {0.5f, 1}, {0, -158}, {280, 44});
            write(body, c.body, 16, kSoft, TextAlign::Center, false);
            actionPlate(root, c, {0.5f, 0}, {0, 8}, {220, 32}, 18);
            adMark(root, {0, 1}, {4, -4}, {30, 18}, 13);
            break;
        }
    }
    return &r;
}

RectTransform* buildInterstitial(GameObject* parent, const Creative& c) {
    GameObject* root = stretchNode(parent, "Interstitial");
    // Covers the screen and takes every press, so nothing reaches the game.
    paint(root, c.top, c.bottom, 0.0f, true);

    // Picture on the left, words on the right (a 16:9 or wider screen). Each
    // is centred on its anchor: a pivot at the anchor would pull both towards
    // the middle of the screen, into each other.
    const vec2 centre{0.5f, 0.5f};
    // On a canvas 1920 wide the left centre is at about 518 and the right one at 1363. The glow
    // then ends near 898 and the headline begins near 933, so widening either soon makes them
    // meet.
    GameObject* glow = fixedNode(root, "Glow", {0.27f, 0.5f}, {0, 0}, {760, 760});
    rt(glow).pivot = centre;
    auto* g = paint(glow, {1, 1, 1, 0.10f}, {1, 1, 1, 0.10f}, 0.0f);
    g->sprite = "circle";
    GameObject* pic = buildPicture(root, c, 640.0f);
    rt(pic).setFixed({0.27f, 0.5f}, {0, 0}, {640, 640});
    rt(pic).pivot = centre;

    // Measured from the middle of the screen, the headline spans 130 to 330, the body -100 to 120
    // and the action -280 to -160.
    GameObject* head = fixedNode(root, "Headline", {0.71f, 0.5f}, {0, 230}, {860, 200});
    rt(head).pivot = centre;
    write(head, c.headline, 84, kWhite, TextAlign::Center, true)->outline = 3.0f;
    GameObject* body = fixedNode(root, "Body", {0.71f, 0.5f}, {0, 10}, {820, 220});
    rt(body).pivot = centre;
    write(body, c.body, 44, kSoft, TextAlign::Center, false);
    actionPlate(root, c, {0.71f, 0.5f}, {0, -220}, {560, 120}, 52);
    // actionPlate() returns nothing and leaves the pivot to setFixed(), so the plate is fetched by
    // name to be centred like the words above it. It is missing when the creative has no action.
    if (GameObject* action = root->findChild("Action")) rt(action).pivot = centre;

    adMark(root, {0, 1}, {36, -36}, {90, 50}, 30);
    // Until the close button shows, the corner says when it will.
    GameObject* wait = fixedNode(root, "CloseIn", {1, 1}, {-40, -40}, {420, 60});
    // Pivot and anchor are both the top right corner, so the negative offsets move the text inward
    // and it grows to the left.
    rt(wait).pivot = {1, 1};
    write(wait, "", 32, {1, 1, 1, 0.8f}, TextAlign::Right, false);

    // Shares its corner with CloseIn and would lie over that text, so the two are meant to take
    // turns.
    GameObject* close = fixedNode(root, "Close", {1, 1}, {-36, -36}, {112, 112});
    rt(close).pivot = {1, 1};
    Image* disc = paint(close, {0.08f, 0.08f, 0.1f, 0.85f}, {0.08f, 0.08f, 0.1f, 0.85f}, 0.0f, true);
    disc->sprite = "circle";
    disc->outlineWidth = 4.0f;
    disc->outlineColor = {1, 1, 1, 0.9f};
    close->addComponent<ui::Button>();
    GameObject* icon = fixedNode(close, "Icon", {0.5f, 0.5f}, {0, 0}, {56, 56});
    paint(icon, kWhite, kWhite, 0.0f)->sprite = "close";
    // Built complete but inactive, so whoever runs the ad only has to activate it.
    close->setActive(false);
    return &rt(root);
}

RectTransform* buildVideo(GameObject* parent, const Creative& c) {
    GameObject* root = stretchNode(parent, "Video");
    paint(root, darker(c.bottom, 0.6f), {0.0f, 0.0f, 0.0f, 1.0f}, 0.0f, true);

    // Glow and picture are children of the stage, so moving or scaling the stage carries both. The
    // glow is wider than the stage, 680 against 560, and reaches past it on each side.
    GameObject* stage = fixedNode(root, "Stage", {0.5f, 0.6f}, {0, 0}, {560, 560});
    GameObject* glow = fixedNode(stage, "Glow", {0.5f, 0.5f}, {0, 0}, {680, 680});
    paint(glow, {c.accent.r, c.accent.g, c.accent.b, 0.16f}, {c.accent.r, c.accent.g, c.accent.b, 0.16f},
          0.0f)
        ->sprite = "circle";
    GameObject* pic = buildPicture(stage, c, 540.0f);
    rt(pic).setFixed({0.5f, 0.5f}, {0, 0}, {540, 540});

    GameObject* head = fixedNode(root, "Headline", {0.5f, 0}, {0, 110}, {1400, 110});
    write(head, c.headline, 72, kWhite, TextAlign::Center, true)->outline = 3.0f;

    adMark(root, {0, 1}, {36, -36}, {90, 50}, 30);
    // Shows the remaining time and is no button: it is painted without taking presses, and its
    // digits stay blank until the running ad writes them.
    GameObject* count = fixedNode(root, "Countdown", {1, 1}, {-36, -36}, {112, 112});
    rt(count).pivot = {1, 1};
    Image* disc = paint(count, {0.05f, 0.05f, 0.07f, 0.8f}, {0.05f, 0.05f, 0.07f, 0.8f}, 0.0f);
    disc->sprite = "circle";
    disc->outlineWidth = 4.0f;
    disc->outlineColor = c.accent;
    GameObject* digits = stretchNode(count, "Seconds");
    write(digits, "", 52, kWhite, TextAlign::Center, true);

    GameObject* track = node(root, "Track");
    // Anchored along the bottom edge with a width delta of 0, the track is as wide as the screen.
    // The pivot at its foot makes the 14 units rise from the edge.
    rt(track).anchorMin = {0, 0};
    rt(track).anchorMax = {1, 0};
    rt(track).pivot = {0.5f, 0};
    rt(track).sizeDelta = {0, 14};
    paint(track, {1, 1, 1, 0.18f}, {1, 1, 1, 0.18f}, 0.0f);
    GameObject* bar = stretchNode(track, "Progress");
    Image* fill = paint(bar, c.accent, c.accent, 0.0f);
    // The bar always covers the whole track; progress is shown by how much of it is filled from 0
    // to 1, not by resizing it.
    fill->fillMethod = ui::FillMethod::Horizontal;
    fill->setFillAmount(0.0f);

    GameObject* skip = fixedNode(root, "Skip", {1, 0}, {-40, 60}, {280, 96});
    rt(skip).pivot = {1, 0};
    Image* plate = paint(skip, {0.1f, 0.1f, 0.12f, 0.85f}, {0.02f, 0.02f, 0.03f, 0.9f}, 24.0f, true);
    plate->outlineWidth = 3.0f;
    plate->outlineColor = {1, 1, 1, 0.85f};
    skip->addComponent<ui::Button>();
    // The right inset of 70 keeps the word clear of the arrow, which takes 20 + 48 = 68.
    GameObject* label = stretchNode(skip, "Label", {20, 0}, {70, 0});
    write(label, "SKIP", 44, kWhite, TextAlign::Center, true);
    GameObject* arrow = fixedNode(skip, "Icon", {1, 0.5f}, {-20, 0}, {48, 48});
    rt(arrow).pivot = {1, 0.5f};
    paint(arrow, kWhite, kWhite, 0.0f)->sprite = "next";
    // Hidden at first, so a video cannot be skipped until the running ad activates the button.
    skip->setActive(false);

    // Made last and in the middle of the screen, over the stage. The message is fixed text, since
    // a playback error has nothing to do with the creative's words, and the card stays inactive
    // unless playback fails.
    GameObject* error = fixedNode(root, "Error", {0.5f, 0.5f}, {0, 0}, {1100, 260});
    Image* card = paint(error, {0.16f, 0.05f, 0.05f, 0.95f}, {0.08f, 0.02f, 0.02f, 0.95f}, 30.0f);
    card->outlineWidth = 4.0f;
    card->outlineColor = {1.0f, 0.4f, 0.3f, 1};
    GameObject* msg = stretchNode(error, "Message", {40, 30}, {40, 30});
    write(msg, "This video could not be played.", 56, kWhite, TextAlign::Center, true);
    error->setActive(false);
    return &rt(root);
}

}  // namespace rh::ads
