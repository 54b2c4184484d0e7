#pragma once
// One 8-bit texture of glyph distance fields, filled on demand (shelf
// packing). Glyphs are baked once at kBakeSize and drawn at any size; the
// distance field gives sharp edges, outlines and soft shadows from the same
// texels. The renderer uploads the rows that changed.
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <vector>

namespace rh::ui {

class Font;

class GlyphAtlas {
public:
    static constexpr int kSize = 2048;
    static constexpr float kBakeSize = 48.0f;  // em size in pixels
    static constexpr int kPadding = 6;         // distance range around each glyph, bake pixels
    static constexpr float kDistanceScale = 128.0f / kPadding;  // texel value per bake pixel

    struct Glyph {
        bool empty = true;             // nothing to draw (a space, or the atlas is full)
        glm::vec2 uvMin{0}, uvMax{0};  // uv y grows downwards (row 0 first)
        glm::vec2 offset{0};           // bake pixels from the pen to the top-left corner, y down
        glm::vec2 size{0};             // bake pixels
    };

    GlyphAtlas();
    const Glyph& glyph(const Font& font, int fontId, int glyphIndex);

    int size() const { return kSize; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Rows changed since markClean: [dirtyBegin, dirtyEnd).
    bool dirty() const { return dirtyEnd_ > dirtyBegin_; }
    int dirtyBegin() const { return dirtyBegin_; }
    int dirtyEnd() const { return dirtyEnd_; }
    void markClean() { dirtyBegin_ = dirtyEnd_ = 0; }
    std::size_t glyphCount() const { return glyphs_.size(); }

private:
    bool reserve(int w, int h, int& x, int& y);

    std::vector<std::uint8_t> pixels_;
    std::map<std::pair<int, int>, Glyph> glyphs_;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
    int dirtyBegin_ = 0, dirtyEnd_ = 0;
    bool warnedFull_ = false;
};

}  // namespace rh::ui
