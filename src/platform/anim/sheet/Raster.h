#pragma once
// A small CPU RGB canvas for developer pictures (the pose sheet): lines,
// discs, rectangles and tiny labels, written out as PNG. No GL involved.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rh::anim::sheet {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// Mixes a toward b by t in [0, 1].
Rgb mix(Rgb a, Rgb b, float t);

class Raster {
public:
    Raster(int width, int height, Rgb background);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const;

    void fillRect(int x, int y, int w, int h, Rgb color);
    void strokeRect(int x, int y, int w, int h, Rgb color);
    void disc(float cx, float cy, float radius, Rgb color);
    void circle(float cx, float cy, float radius, float thickness, Rgb color);
    // A line of the given thickness in pixels with round ends.
    void line(float x0, float y0, float x1, float y1, float thickness, Rgb color);
    // Labels in the built-in bitmap font, about 7 px tall per unit of scale.
    void text(float x, float y, std::string_view label, Rgb color, int scale = 1);
    static int textWidth(std::string_view label, int scale = 1);

    bool writePng(const std::string& path, std::string* error) const;

private:
    void put(int x, int y, Rgb color);

    int width_;
    int height_;
    std::vector<std::uint8_t> rgb_;
};

}  // namespace rh::anim::sheet
