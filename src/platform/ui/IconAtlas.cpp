/*
 * Draws the built-in icons as distance fields into one texture when an IconAtlas is constructed.
 * Each icon is a function that takes a point in a y-up square of about -1 to 1 and returns a
 * distance, negative inside the shape. The constructor samples each function over its own cell and
 * stores the cell's texture coordinates. The order of the list in shapes() ties everything
 * together: it sets the cell, the entry in icons_ and the index that find() returns.
 */
#include "platform/ui/IconAtlas.h"

#include <functional>

#include "platform/ui/SdfShapes.h"

namespace rh::ui {

namespace {

using glm::vec2;
using namespace sdf;
constexpr float kPi = 3.14159265f;

float speaker(vec2 p) {
    float body = box(p, {-0.62f, 0}, {0.16f, 0.24f}, 0.05f);
    // Two triangles sharing a diagonal form the four-sided cone, 0.24 high each way at the back
    // and 0.62 at the front. Subtracting 0.03 below grows and rounds it, and also puts the shared
    // diagonal, where both distances are zero, inside the shape.
    float cone = unite(triangle(p, {-0.52f, 0.24f}, {-0.02f, 0.62f}, {-0.02f, -0.62f}),
                       triangle(p, {-0.52f, 0.24f}, {-0.02f, -0.62f}, {-0.52f, -0.24f}));
    return unite(body, cone - 0.03f);
}

float glove(vec2 p) {
    // A boxing glove seen from the back of the hand, fist up, thumb on the left.
    float mitt = blend(circle(p, {0.08f, 0.3f}, 0.64f), box(p, {0.06f, -0.12f}, {0.6f, 0.42f}, 0.34f), 0.12f);
    float thumb = segment(p, {-0.56f, -0.26f}, {-0.56f, 0.16f}, 0.24f);
    float hand = blend(mitt, thumb, 0.06f);
    // The seams are cut after the thumb is blended in, since the blend would otherwise smooth over
    // the groove.
    hand = cut(hand, segment(p, {-0.3f, -0.34f}, {-0.3f, 0.18f}, 0.035f));  // thumb seam
    hand = cut(hand, arc(p, {0.12f, 0.36f}, 0.34f, 0.03f, 0.9f, 0.0f));     // knuckle crease
    float cuff = box(p, {0.04f, -0.76f}, {0.5f, 0.2f}, 0.1f);
    float shape = unite(hand, cuff);
    return cut(shape, box(p, {0.04f, -0.53f}, {0.7f, 0.035f}));  // cuff seam
}

float restart(vec2 p) {
    // A clockwise arrow round a circle, open at the upper right.
    const float r = 0.58f, ap = 2.5f, turn = 2.356f;
    float ring = arc(p, {0, 0}, r, 0.12f, ap, turn);
    // Here a is 2.356 - 2.5 = -0.144, so out is about (0.14, 0.99) and the arc ends just right of
    // the top. The direction ahead is about (0.99, -0.14): the arrowhead points right and slightly
    // down, into the gap.
    float a = turn - ap;  // the arc's clockwise end, angle from +y counter-clockwise
    vec2 out(-std::sin(a), std::cos(a));
    vec2 end = out * r;
    vec2 ahead(std::cos(a), std::sin(a));  // clockwise along the circle
    // The base reaches 0.32 to either side of the ring's centre line and sits 0.04 back, so it
    // overlaps the ring without a visible joint.
    float head = triangle(p, end + out * 0.32f - ahead * 0.04f, end - out * 0.32f - ahead * 0.04f,
                          end + ahead * 0.42f);
    return unite(ring, head - 0.03f);
}

const std::vector<std::pair<std::string, std::function<float(vec2)>>>& shapes() {
    // Built on the first call and kept. A new entry needs a free cell in the texture, and
    // inserting one in the middle shifts the index of those after it.
    static const std::vector<std::pair<std::string, std::function<float(vec2)>>> list = {
        {"circle",
         [](vec2 p) {
             return circle(p, {0, 0}, 1.0f);
         }},
        {"glove", glove},
        {"pause",
         [](vec2 p) {
             return unite(box(p, {-0.36f, 0}, {0.19f, 0.72f}, 0.1f),
                          box(p, {0.36f, 0}, {0.19f, 0.72f}, 0.1f));
         }},
        {"home",
         [](vec2 p) {
             float roof = triangle(p, {-0.86f, 0.06f}, {0, 0.84f}, {0.86f, 0.06f}) - 0.08f;
             float body = box(p, {0, -0.4f}, {0.6f, 0.48f}, 0.08f);
             float chimney = box(p, {0.46f, 0.56f}, {0.1f, 0.24f}, 0.03f);
             float door = box(p, {0, -0.58f}, {0.17f, 0.32f}, 0.06f);
             // The door is cut last so that it goes through the joined outline, not just one part
             // of it.
             return cut(unite(unite(roof, body), chimney), door);
         }},
        {"next",
         [](vec2 p) {
             float tri = triangle(p, {-0.62f, -0.58f}, {0.3f, 0}, {-0.62f, 0.58f}) - 0.1f;
             return unite(tri, box(p, {0.58f, 0}, {0.13f, 0.68f}, 0.07f));
         }},
        {"play",
         [](vec2 p) {
             return triangle(p, {-0.42f, -0.62f}, {0.66f, 0}, {-0.42f, 0.62f}) - 0.14f;
         }},
        {"coin",
         [](vec2 p) {
             float disc = circle(p, {0, 0}, 0.96f);
             // A ring around radius 0.74 with half width 0.055, so the groove runs from 0.685 to
             // 0.795.
             float groove = std::abs(glm::length(p) - 0.74f) - 0.055f;
             float mark = star5(p, {0, -0.03f}, 0.46f, 0.5f);
             return cut(cut(disc, groove), mark);
         }},
        {"lock",
         [](vec2 p) {
             // An opening of a quarter turn to each side gives the upper half circle, whose ends
             // at x = -0.4 and 0.4 meet the tops of the legs.
             float shackle = arc(p, {0, 0.22f}, 0.4f, 0.11f, kPi * 0.5f);
             float legs = unite(segment(p, {-0.4f, 0.22f}, {-0.4f, -0.05f}, 0.11f),
                                segment(p, {0.4f, 0.22f}, {0.4f, -0.05f}, 0.11f));
             float body = box(p, {0, -0.4f}, {0.66f, 0.5f}, 0.14f);
             float hole = unite(circle(p, {0, -0.3f}, 0.14f), box(p, {0, -0.5f}, {0.06f, 0.2f}, 0.03f));
             return cut(unite(unite(shackle, legs), body), hole);
         }},
        {"star",
         [](vec2 p) {
             return star5(p, {0, -0.06f}, 0.98f, 0.48f) - 0.02f;
         }},
        {"close",
         [](vec2 p) {
             return unite(segment(p, {-0.58f, -0.58f}, {0.58f, 0.58f}, 0.15f),
                          segment(p, {-0.58f, 0.58f}, {0.58f, -0.58f}, 0.15f));
         }},
        {"back",
         [](vec2 p) {
             float shaft = segment(p, {-0.58f, 0}, {0.66f, 0}, 0.14f);
             float head = unite(segment(p, {-0.62f, 0}, {-0.08f, 0.55f}, 0.14f),
                                segment(p, {-0.62f, 0}, {-0.08f, -0.55f}, 0.14f));
             return unite(shaft, head);
         }},
        {"restart", restart},
        {"sound",
         [](vec2 p) {
             // The turn of minus a quarter circle swings the arcs from the top to the right, away
             // from the speaker.
             float waves = unite(arc(p, {0.0f, 0}, 0.36f, 0.075f, 0.75f, -kPi * 0.5f),
                                 arc(p, {0.0f, 0}, 0.68f, 0.075f, 0.8f, -kPi * 0.5f));
             return unite(speaker(p), waves);
         }},
        {"mute",
         [](vec2 p) {
             float x = unite(segment(p, {0.22f, -0.3f}, {0.8f, 0.3f}, 0.09f),
                             segment(p, {0.22f, 0.3f}, {0.8f, -0.3f}, 0.09f));
             return unite(speaker(p), x);
         }},
        {"check",
         [](vec2 p) {
             return unite(segment(p, {-0.62f, 0.02f}, {-0.16f, -0.46f}, 0.15f),
                          segment(p, {-0.16f, -0.46f}, {0.66f, 0.5f}, 0.15f));
         }},
        {"settings",
         [](vec2 p) {
             float a = std::atan2(p.y, p.x);
             // cos(8a) peaks eight times round the circle, giving eight teeth. Scaling by 3 and
             // clamping flattens the tips and the valleys, so the radius runs between 0.56 and
             // 0.88 with steep flanks.
             float teeth = std::clamp(std::cos(a * 8.0f) * 3.0f, -1.0f, 1.0f);
             float gear = glm::length(p) - (0.72f + 0.16f * teeth);
             // The varying radius makes gear only an approximate distance; the factor 0.8 lowers
             // its slope without moving the outline, where the value is zero.
             return cut(gear * 0.8f, circle(p, {0, 0}, 0.3f));
         }},
    };
    return list;
}

}  // namespace

const std::vector<std::string>& IconAtlas::names() {
    // Derived from shapes() so that names and drawn cells cannot get out of step.
    static const std::vector<std::string> n = [] {
        std::vector<std::string> v;
        for (auto& s : shapes()) v.push_back(s.first);
        return v;
    }();
    return n;
}

IconAtlas::IconAtlas() : pixels_(std::size_t(kSize) * kSize, 0) {
    const float half = kContent * 0.5f;
    int index = 0;
    for (auto& [name, fn] : shapes()) {
        int cx = (index % kColumns) * kCell, cy = (index / kColumns) * kCell;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                // Samples at the texel centre, with half the content width as one unit. The y axis
                // is negated because rows run downwards while the shapes are drawn y up.
                vec2 u((float(x) + 0.5f - kCell * 0.5f) / half, -(float(y) + 0.5f - kCell * 0.5f) / half);
                float dPx = fn(u) * half;
                // The outline lands on 128 and texels further inside are brighter. Clamping to
                // 0..255 keeps the rounded conversion below within a byte: 255.5 truncates to 255.
                float v = std::clamp(128.0f - dPx * kDistanceScale, 0.0f, 255.0f);
                pixels_[std::size_t(cy + y) * kSize + std::size_t(cx + x)] = std::uint8_t(v + 0.5f);
            }
        Icon ic;
        ic.uvMin = vec2(cx, cy) / float(kSize);
        ic.uvMax = vec2(cx + kCell, cy + kCell) / float(kSize);
        icons_.push_back(ic);
        ++index;
    }
}

// The match is exact and case-sensitive; an unknown name gives -1, which callers must check before
// using it as an index.
int IconAtlas::find(std::string_view name) const {
    const auto& n = names();
    for (std::size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return int(i);
    return -1;
}

}  // namespace rh::ui
