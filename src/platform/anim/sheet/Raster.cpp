/*
 * Paints shapes and labels into a packed array of RGB bytes and hands that array to the PNG
 * writer. Every shape ends in put, which drops pixels outside the canvas, so callers may draw
 * partly or wholly off it. Lines are built from discs, and labels and outlines from filled
 * rectangles. Pixels are simply overwritten, with no blending, so later calls cover earlier ones.
 */
#include "platform/anim/sheet/Raster.h"

#include <stb/stb_easy_font.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/core/PngFile.h"

namespace rh::anim::sheet {

Rgb mix(Rgb a, Rgb b, float t) {
    auto m = [t](std::uint8_t x, std::uint8_t y) {
        // The difference is taken as int, so mixing downward works too, and t is clamped first, so
        // the result cannot leave the byte range. From 40 toward 235 at 0.45 gives 127.75, rounded
        // to 128.
        return static_cast<std::uint8_t>(std::lround(x + (y - x) * std::clamp(t, 0.0f, 1.0f)));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// Sizes below 1 become 1, so the canvas is never empty. The buffer size reads width_ and height_,
// which must therefore stay declared before rgb_ in the class.
Raster::Raster(int width, int height, Rgb background)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      rgb_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3) {
    fillRect(0, 0, width_, height_, background);
}

Rgb Raster::at(int x, int y) const {
    // Reading outside the canvas gives black, the default Rgb.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
    return {rgb_[i], rgb_[i + 1], rgb_[i + 2]};
}

void Raster::put(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
    rgb_[i] = c.r;
    rgb_[i + 1] = c.g;
    rgb_[i + 2] = c.b;
}

void Raster::fillRect(int x, int y, int w, int h, Rgb color) {
    // Clipping before the loops avoids walking pixels that put would drop: x = -5 with w = 10
    // fills columns 0 to 4. A zero or negative size fills nothing.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) put(xx, yy, color);
}

// The one-pixel border lies inside the w by h area, hence the - 1 on the far edges.
void Raster::strokeRect(int x, int y, int w, int h, Rgb color) {
    fillRect(x, y, w, 1, color);
    fillRect(x, y + h - 1, w, 1, color);
    fillRect(x, y, 1, h, color);
    fillRect(x + w - 1, y, 1, h, color);
}

void Raster::disc(float cx, float cy, float radius, Rgb color) {
    const int x0 = static_cast<int>(std::floor(cx - radius)), x1 = static_cast<int>(std::ceil(cx + radius));
    const int y0 = static_cast<int>(std::floor(cy - radius)), y1 = static_cast<int>(std::ceil(cy + radius));
    const float r2 = radius * radius;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // The test uses the pixel's centre, half a pixel in from its corner, so edges are hard
            // rather than smoothed.
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            if (dx * dx + dy * dy <= r2) put(x, y, color);
        }
}

void Raster::circle(float cx, float cy, float radius, float thickness, Rgb color) {
    // The ring straddles radius by half the thickness on each side. The inner edge stops at 0
    // because it is squared below: radius 1 with thickness 4 would give -1, and its square would
    // leave a hole in the middle.
    const float outer = radius + thickness * 0.5f, inner = std::max(0.0f, radius - thickness * 0.5f);
    const int x0 = static_cast<int>(std::floor(cx - outer)), x1 = static_cast<int>(std::ceil(cx + outer));
    const int y0 = static_cast<int>(std::floor(cy - outer)), y1 = static_cast<int>(std::ceil(cy + outer));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            const float d2 = dx * dx + dy * dy;
            if (d2 <= outer * outer && d2 >= inner * inner) put(x, y, color);
        }
}

void Raster::line(float x0, float y0, float x1, float y1, float thickness, Rgb color) {
    const float r = std::max(0.5f, thickness * 0.5f);
    const float len = std::hypot(x1 - x0, y1 - y0);
    // Discs are stamped at most half a radius apart, or half a pixel for thin lines, so they
    // overlap into a stroke. Thickness 2.5 over 10 pixels gives r = 1.25, a spacing of 0.625 and
    // 16 steps. A zero-length line still has one step, which keeps the division valid and leaves a
    // dot.
    const int steps = std::max(1, static_cast<int>(std::ceil(len / std::max(0.5f, r * 0.5f))));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r, color);
    }
}

namespace {

// Must match the 16-byte vertex that stb_easy_font writes through an untyped pointer: three
// floats, then four colour bytes.
struct FontVertex {
    float x, y, z;
    unsigned char color[4];
};

}  // namespace

void Raster::text(float x, float y, std::string_view label, Rgb color, int scale) {
    if (label.empty()) return;
    std::string buffer(label);  // the font wants a mutable string
    // Room for 80 vertices, that is 20 quads, for each character.
    std::vector<FontVertex> quads(buffer.size() * 80);
    const int n = stb_easy_font_print(0, 0, buffer.data(), nullptr, quads.data(),
                                      static_cast<int>(quads.size() * sizeof(FontVertex)));
    const float s = static_cast<float>(std::max(1, scale));
    // The font returns a count of quads, four vertices each. They were laid out at the origin, so
    // scaling here happens about the label's top-left corner before x and y are added.
    for (int q = 0; q < n; ++q) {
        const FontVertex* v = &quads[static_cast<std::size_t>(q) * 4];
        const float qx0 = std::min({v[0].x, v[1].x, v[2].x, v[3].x});
        const float qx1 = std::max({v[0].x, v[1].x, v[2].x, v[3].x});
        const float qy0 = std::min({v[0].y, v[1].y, v[2].y, v[3].y});
        const float qy1 = std::max({v[0].y, v[1].y, v[2].y, v[3].y});
        fillRect(static_cast<int>(std::lround(x + qx0 * s)), static_cast<int>(std::lround(y + qy0 * s)),
                 static_cast<int>(std::lround((qx1 - qx0) * s)),
                 static_cast<int>(std::lround((qy1 - qy0) * s)), color);
    }
}

int Raster::textWidth(std::string_view label, int scale) {
    std::string buffer(label);
    return stb_easy_font_width(buffer.data()) * std::max(1, scale);
}

bool Raster::writePng(const std::string& path, std::string* error) const {
    // The reason is collected locally because the caller may pass a null error.
    std::string why;
    if (png::write(path, width_, height_, 3, rgb_.data(), why)) return true;
    if (error) *error = path + ": " + why;
    return false;
}

}  // namespace rh::anim::sheet
