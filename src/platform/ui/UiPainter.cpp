/*
 * Converts a list of laid-out UI nodes, and the overlay's text items, into quads appended to a
 * draw list. Quads are drawn in the order they are added, so the code layers things by call order:
 * a shadow goes in before its image or text, the overlay after the nodes. Images, focus rings and
 * slider bars start from shapeQuad, while text goes through layoutText and then glyphs. Node
 * rectangles are already in screen pixels with y up, but style values are in canvas units and get
 * multiplied by the node's drawScale here.
 */
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextParser.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"

namespace rh::ui {

namespace {

glm::vec4 clampColor(glm::vec4 c) { return glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f)); }

// The set lives as long as the process, so a name is logged the first time it fails and not again
// on each repaint.
void warnUnknownSprite(const std::string& name) {
    static std::set<std::string> warned;
    if (warned.insert(name).second)
        logWarning("UI image: unknown sprite '" + name + "', drawn as a rectangle");
}

// The drawn rectangle is larger than the shape by the softness plus 2 pixels, leaving room for
// blurred and smoothed edges; center and half still describe the shape itself. The radius is
// capped at the shorter half side, so a 100 x 40 shape asked for radius 30 gets 20.
Quad shapeQuad(const Rect& shape, float radius, float softness) {
    Quad q;
    q.rect = shape.inflated(softness + 2.0f);
    q.center = shape.center();
    q.half = shape.size() * 0.5f;
    q.radius = std::clamp(radius, 0.0f, std::min(q.half.x, q.half.y));
    q.softness = softness;
    return q;
}

}  // namespace

void UiPainter::roundedRect(UiDrawList& out, const Rect& r, glm::vec4 color, float radius, float softness) {
    Quad q = shapeQuad(r, radius, softness);
    q.setColor(color);
    out.add(q);
}

void UiPainter::image(UiDrawList& out, const UiNode& n, const Image& img, glm::vec4 tint) {
    const Rect& r = n.drawRect;
    const float s = n.drawScale;
    if (r.width() <= 0.0f || r.height() <= 0.0f) return;
    // Colours are clamped before the node's alpha is applied, so a tint that overshoots cannot
    // cancel a fade: alpha 1 with tint 1.5 in a group at 0.5 gives 0.5, not 0.75.
    glm::vec4 main = clampColor(img.color * tint);
    glm::vec4 second = clampColor(img.gradientColor * tint);
    main.a *= n.alpha;
    second.a *= n.alpha;
    glm::vec4 outline = img.outlineColor;
    outline.a *= n.alpha * std::clamp(tint.a, 0.0f, 1.0f);

    int icon = -1;
    bool circle = img.sprite == "circle";
    if (!img.sprite.empty() && !circle) {
        icon = res_.icons.find(img.sprite);
        if (icon < 0) warnUnknownSprite(img.sprite);
    }
    // Turns a shape quad into an icon quad when the sprite was found and otherwise leaves it
    // alone, so plain, circle and unknown sprites stay rounded rectangles. Shadow and image both
    // pass through it and so get the same outline shape. An icon keeps its proportions: a 200 x 80
    // area holds a centred 80 pixel icon.
    auto place = [&](Quad& q, const Rect& area) {
        if (icon >= 0) {
            float side = std::min(area.width(), area.height());
            glm::vec2 c = area.center();
            // The atlas cell is wider than the icon's content, so the quad grows by the same ratio
            // to make the content itself span side.
            float quadHalf = side * 0.5f * float(IconAtlas::kCell) / IconAtlas::kContent;
            q.rect = {c - glm::vec2(quadHalf), c + glm::vec2(quadHalf)};
            q.center = c;
            q.half = glm::vec2(side * 0.5f);
            q.mode = QuadMode::Icon;
            // For icons this field holds screen pixels per texel unit, replacing the corner radius
            // set by shapeQuad.
            q.radius = 255.0f / IconAtlas::kDistanceScale * (side / IconAtlas::kContent);
            const auto& ic = res_.icons.icon(icon);
            q.uvMin = ic.uvMin;
            q.uvMax = ic.uvMax;
            // The field reaches kPadding cell pixels beyond the edge; keep soft edges inside it.
            q.softness = std::min(q.softness, float(IconAtlas::kPadding) * side / IconAtlas::kContent * 0.9f);
        }
    };
    float radius = circle ? std::min(r.width(), r.height()) * 0.5f : img.cornerRadius * s;

    if (img.shadowColor.a > 0.0f) {
        glm::vec4 sc = img.shadowColor;
        sc.a *= n.alpha * std::clamp(img.color.a * tint.a, 0.0f, 1.0f);
        float blur = std::max(img.shadowBlur * s, 0.0f);
        Rect sr = r.translated(img.shadowOffset * s);
        Quad q = shapeQuad(sr, radius, blur);
        place(q, sr);
        q.setColor(sc);
        out.add(q);
    }
    // The outline counts too: an image with a fully transparent fill still needs its quad when a
    // visible outline surrounds it.
    if (main.a <= 0.0f && second.a <= 0.0f && (img.outlineWidth <= 0.0f || outline.a <= 0.0f)) return;
    Quad q = shapeQuad(r, radius, 0.0f);
    place(q, r);
    switch (img.gradient) {
        case GradientDirection::Vertical:
            // Corners run bottom-left, bottom-right, top-right, top-left, so the main colour is at
            // the top here and on the left in the horizontal case.
            q.colors[0] = q.colors[1] = second;
            q.colors[2] = q.colors[3] = main;
            break;
        case GradientDirection::Horizontal:
            q.colors[0] = q.colors[3] = main;
            q.colors[1] = q.colors[2] = second;
            break;
        case GradientDirection::None:
            q.setColor(main);
            break;
    }
    q.outline = outline;
    q.outlineWidth = img.outlineWidth > 0.0f ? img.outlineWidth * s : 0.0f;
    if (img.fillMethod != FillMethod::None) {
        q.fillAmount = img.fillAmount();
        q.fillSpec = fillSpec(int(img.fillMethod), img.fillOrigin, img.fillClockwise);
    }
    out.add(q);
}

void UiPainter::focusRing(UiDrawList& out, const UiNode& n, const Image& img) {
    const Rect& r = n.drawRect;
    const float s = n.drawScale;
    if (r.width() <= 0.0f || r.height() <= 0.0f || n.alpha <= 0.0f) return;
    const float radius =
        img.sprite == "circle" ? std::min(r.width(), r.height()) * 0.5f : img.cornerRadius * s;
    // Canvas units: the gap between graphic and ring, the ring, its dark rim.
    const float gap = 4.0f * s, ring = 8.0f * s, rim = 3.0f * s;
    auto band = [&](float outside, float width, glm::vec4 color) {
        // Growing the radius with the rectangle keeps the corners concentric. A 100 x 100 circle
        // inflated by 12 gets radius 62, half of its new 124 pixel side, and stays round.
        Quad q = shapeQuad(r.inflated(outside), radius + outside, 0.0f);
        q.setColor(glm::vec4(0.0f));
        color.a *= n.alpha;
        q.outline = color;
        q.outlineWidth = width;
        out.add(q);
    };
    // The dark band goes first so the bright one covers its middle. At scale 1 it spans 1 to 15
    // pixels outside the graphic and the bright ring 4 to 12, which leaves a 3 pixel rim on both
    // sides.
    band(gap + ring + rim, ring + 2.0f * rim, {0.02f, 0.02f, 0.06f, 0.85f});
    band(gap + ring, ring, {1.0f, 0.92f, 0.35f, 1.0f});
}

void UiPainter::sliderTrack(UiDrawList& out, const UiNode& n, const Slider& sl) {
    const Rect& r = n.drawRect;
    float radius = sl.cornerRadius * n.drawScale;
    // Each part is the full track shape clipped by a fill amount, not a shorter rectangle, so the
    // rounded ends stay those of the whole track.
    auto part = [&](glm::vec4 color, float amount) {
        color.a *= n.alpha;
        if (color.a <= 0.0f) return;
        Quad q = shapeQuad(r, radius, 0.0f);
        q.setColor(clampColor(color));
        if (amount < 1.0f) {
            int method = sl.horizontal() ? int(FillMethod::Horizontal) : int(FillMethod::Vertical);
            q.fillAmount = std::clamp(amount, 0.0f, 1.0f);
            q.fillSpec = fillSpec(method, sl.reversed() ? 1 : 0, true);
        }
        out.add(q);
    };
    part(sl.trackColor, 1.0f);
    // The fill is painted over the trail, so only the difference shows: with value 0.3 and trail
    // 0.5, the trail colour remains visible from 0.3 to 0.5.
    if (sl.trailValue() > sl.normalizedValue()) part(sl.trailColor, sl.trailValue());
    if (sl.normalizedValue() > 0.0f) part(sl.fillColor, sl.normalizedValue());
}

void UiPainter::glyphs(UiDrawList& out, const TextBlock& block, glm::vec2 topLeft, glm::vec2 offset,
                       float outlinePx, glm::vec4 outlineColor, float softness,
                       const glm::vec4* colorOverride, float alpha) {
    for (const PlacedGlyph& g : block.glyphs) {
        const auto& e = res_.fonts.glyph(g.face, g.glyph);
        if (e.empty) continue;
        float k = g.style.size / GlyphAtlas::kBakeSize;
        glm::vec2 tl = g.pen + e.offset * k;
        glm::vec2 size = e.size * k;
        Quad q;
        // Layout measures y downward from the box's top while the screen's y goes up, hence the
        // subtraction: a box top at 500, a glyph top 30 below it and a height of 20 give a quad
        // from 450 to 470.
        float top = topLeft.y - tl.y;
        q.rect = {{topLeft.x + tl.x, top - size.y}, {topLeft.x + tl.x + size.x, top}};
        q.rect = q.rect.translated(offset);
        q.center = q.rect.center();
        q.half = size * 0.5f;
        q.uvMin = e.uvMin;
        q.uvMax = e.uvMax;
        q.mode = QuadMode::Glyph;
        q.radius = 255.0f / GlyphAtlas::kDistanceScale * k;
        // The distance field extends only kPadding baked pixels past the glyph, scaled by k.
        // Outline and softness are held below that reach, so small text gets a thinner outline
        // than requested.
        float range = GlyphAtlas::kPadding * k;
        q.outlineWidth = std::min(outlinePx, range * 0.8f);
        q.softness = std::min(softness, range * 0.9f);
        glm::vec4 c = colorOverride ? *colorOverride : g.style.color;
        c.a *= alpha;
        q.setColor(clampColor(c));
        glm::vec4 oc = outlineColor;
        oc.a *= alpha;
        q.outline = clampColor(oc);
        if (g.style.italic) {
            q.slant = 0.2f;
            // The slant pivots on the baseline, so a point 20 pixels above it moves 4 pixels
            // right. Including the offset gives a shadow its own baseline and the same lean as its
            // text.
            q.slantBase = topLeft.y - g.pen.y + offset.y;
        }
        out.add(q);
    }
}

// Sizes, spacing and outline are taken as screen pixels; unlike label, nothing is scaled here.
void UiPainter::text(UiDrawList& out, const std::vector<TextRun>& runs, const TextLayoutOptions& opt,
                     glm::vec2 topLeft, float outlinePx, glm::vec4 outlineColor, float alpha) {
    if (!res_.fonts.ready()) return;
    TextBlock block = layoutText(res_.fonts, runs, opt);
    glyphs(out, block, topLeft, {0, 0}, outlinePx, outlineColor, 0.0f, nullptr, alpha);
}

void UiPainter::label(UiDrawList& out, const UiNode& n, const Text& t) {
    if (t.text.empty() || !res_.fonts.ready()) return;
    const Rect& r = n.drawRect;
    const float s = n.drawScale;
    TextStyle base{t.fontSize, t.bold, t.italic, t.color};
    std::vector<TextRun> runs =
        t.richText ? parseRichText(t.text, base) : std::vector<TextRun>{{t.text, base}};
    // Scaling after the parse converts every run from canvas units to pixels, whatever size the
    // parser gave it.
    for (auto& run : runs) run.style.size *= s;
    TextLayoutOptions opt;
    opt.box = r.size();
    opt.align = static_cast<TextAlign>(std::clamp(t.alignment, 0, 8));
    opt.wrap = t.wrap;
    opt.lineSpacing = t.lineSpacing;
    opt.letterSpacing = t.letterSpacing * s;
    TextBlock block = layoutText(res_.fonts, runs, opt);
    // Best fit only shrinks. Wrapping can change with size, so each pass lays out again, up to
    // four times, and the last result is used even if it still overflows. Text 300 wide in a 200
    // box scales by 0.667 * 0.98, taking size 36 to about 23.5.
    for (int pass = 0; t.bestFit && pass < 4; ++pass) {
        float fx = block.extent.x > opt.box.x + 0.5f ? opt.box.x / block.extent.x : 1.0f;
        float fy = block.extent.y > opt.box.y + 0.5f ? opt.box.y / block.extent.y : 1.0f;
        float f = std::min(fx, fy);
        if (f >= 1.0f || opt.box.x <= 0.0f || opt.box.y <= 0.0f) break;
        for (auto& run : runs) run.style.size *= f * 0.98f;
        block = layoutText(res_.fonts, runs, opt);
    }
    glm::vec2 topLeft(r.min.x, r.max.y);
    float outlinePx = t.outline * s;
    if (t.shadowColor.a > 0.0f) {
        glm::vec4 sc = t.shadowColor;
        // The shadow colour serves as both outline and override, so the shadow is one flat
        // silhouette regardless of the runs' colours.
        glyphs(out, block, topLeft, t.shadowOffset * s, outlinePx, sc, t.shadowBlur * s, &sc, n.alpha);
    }
    glyphs(out, block, topLeft, {0, 0}, outlinePx, t.outlineColor, 0.0f, nullptr, n.alpha);
}

void UiPainter::paintNodes(const std::vector<UiNode>& nodes, UiDrawList& out) {
    std::unordered_map<const Image*, glm::vec4> tints;
    std::unordered_set<const Image*> focused;
    // Tints are collected in a pass of their own because a control's graphic may sit on a node
    // painted before the control is reached. If two enabled controls share a graphic, the later
    // one's tint wins.
    for (const UiNode& n : nodes)
        for (auto& c : n.object->components())
            if (auto* sel = componentAs<Selectable>(c.get()); sel && sel->enabled())
                if (const Image* g = sel->graphic()) {
                    tints[g] = sel->tint();
                    if (sel->state() == SelectionState::Selected) focused.insert(g);
                }
    for (const UiNode& n : nodes) {
        if (n.alpha <= 0.0f) continue;
        for (auto& c : n.object->components()) {
            if (!c->enabled()) continue;
            if (auto* img = componentAs<Image>(c.get())) {
                auto it = tints.find(img);
                image(out, n, *img, it == tints.end() ? glm::vec4(1.0f) : it->second);
                if (focused.count(img)) focusRing(out, n, *img);
            } else if (auto* txt = componentAs<Text>(c.get())) {
                label(out, n, *txt);
            } else if (auto* sl = componentAs<Slider>(c.get()); sl && !sl->fillRect) {
                // A slider with a fillRect is not painted here; only one without it draws its own
                // bar.
                sliderTrack(out, n, *sl);
            }
        }
    }
}

void UiPainter::paintOverlay(const std::vector<OverlayText>& items, glm::vec2 screen, UiDrawList& out) {
    if (!res_.fonts.ready()) return;
    for (const OverlayText& item : items) {
        TextStyle st{item.size, false, false, item.color};
        TextLayoutOptions opt;
        opt.wrap = false;
        TextBlock block = layoutText(res_.fonts, {{item.text, st}}, opt);
        // Overlay positions count down from the top of the screen: y = 20 on a 1080 pixel high
        // screen becomes 1060.
        glm::vec2 topLeft(item.position.x, screen.y - item.position.y);
        glm::vec4 shadow(0, 0, 0, 0.75f * item.color.a);
        glyphs(out, block, topLeft, {1.5f, -1.5f}, 0.0f, shadow, 1.0f, &shadow, 1.0f);
        glyphs(out, block, topLeft, {0, 0}, 0.0f, {0, 0, 0, 0}, 0.0f, nullptr, 1.0f);
    }
}

// Appends to out without clearing it, so a caller reusing a list between frames must clear it
// first.
void UiPainter::paint(const Engine& engine, glm::vec2 screen, UiDrawList& out) {
    paintNodes(collectUiNodes(engine), out);
    paintOverlay(Overlay::items(), screen, out);
}

}  // namespace rh::ui
