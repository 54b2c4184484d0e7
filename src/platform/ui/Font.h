#pragma once
// One TrueType font file (stb_truetype): metrics for laying text out and
// signed-distance bitmaps of its glyphs for the atlas.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rh::ui {

// A glyph's distance field: 8-bit, 128 on the outline, growing inwards by
// GlyphAtlas::kDistanceScale per pixel. Offsets are from the pen on the
// baseline to the bitmap's top-left corner, y down.
struct SdfBitmap {
    int width = 0;
    int height = 0;
    int xoff = 0;
    int yoff = 0;
    std::vector<std::uint8_t> pixels;
};

class Font {
public:
    // Null when the file cannot be read or is no TrueType font; `error` says which.
    static std::unique_ptr<Font> load(const std::string& path, std::string* error = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // 0 (the missing-glyph box) when the font has no glyph for the code point.
    int glyphIndex(char32_t codepoint) const;
    // Metrics per pixel of font size (em): multiply by the size in pixels.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // below the baseline, positive
    float lineGap() const { return lineGap_; }
    float lineHeight() const { return ascent_ + descent_ + lineGap_; }
    float advance(int glyph) const;
    float kerning(int left, int right) const;
    // False for a glyph with no outline (a space).
    bool bakeSdf(int glyph, float emPixels, int padding, float distanceScale, SdfBitmap& out) const;
    const std::string& path() const { return path_; }

private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
};

}  // namespace rh::ui
