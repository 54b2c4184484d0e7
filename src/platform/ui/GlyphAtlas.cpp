/*
 * Bakes glyphs on first request, copies them into one square texture in rows called shelves, and
 * remembers the result per font id and glyph index. The changed rows are tracked as a single range
 * until markClean().
 */
#include "platform/ui/GlyphAtlas.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/ui/Font.h"

namespace rh::ui {

GlyphAtlas::GlyphAtlas() : pixels_(std::size_t(kSize) * kSize, 0) {}

bool GlyphAtlas::reserve(int w, int h, int& x, int& y) {
    // A full shelf is closed and the next starts one texel below its tallest glyph; the spare
    // texel keeps neighbours apart.
    if (shelfX_ + w + 1 > kSize) {
        shelfX_ = 1;
        shelfY_ += shelfH_ + 1;
        shelfH_ = 0;
    }
    if (shelfY_ + h + 1 > kSize || w + 2 > kSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(const Font& font, int fontId, int glyphIndex) {
    auto key = std::make_pair(fontId, glyphIndex);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph g;
    SdfBitmap bmp;
    int x = 0, y = 0;
    if (font.bakeSdf(glyphIndex, kBakeSize, kPadding, kDistanceScale, bmp) && bmp.width > 0 &&
        bmp.height > 0) {
        if (reserve(bmp.width, bmp.height, x, y)) {
            for (int row = 0; row < bmp.height; ++row)
                std::copy_n(&bmp.pixels[std::size_t(row) * bmp.width], bmp.width,
                            &pixels_[std::size_t(y + row) * kSize + x]);
            if (!dirty()) {
                dirtyBegin_ = y;
                dirtyEnd_ = y + bmp.height;
            } else {
                // The range grows to cover both changes: [1, 40) and [60, 90) become [1, 90).
                dirtyBegin_ = std::min(dirtyBegin_, y);
                dirtyEnd_ = std::max(dirtyEnd_, y + bmp.height);
            }
            g.empty = false;
            g.uvMin = glm::vec2(x, y) / float(kSize);
            g.uvMax = glm::vec2(x + bmp.width, y + bmp.height) / float(kSize);
            g.offset = {float(bmp.xoff), float(bmp.yoff)};
            g.size = {float(bmp.width), float(bmp.height)};
        } else if (!warnedFull_) {
            warnedFull_ = true;
            logWarning("UI glyph atlas is full; further new glyphs are not drawn");
        }
    }
    // Empty results are stored too, so a space or a glyph that did not fit is not baked again.
    // References into a std::map stay valid as more glyphs are added.
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace rh::ui
