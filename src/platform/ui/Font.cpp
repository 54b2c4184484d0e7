/*
 * Opens a TrueType file through stb_truetype and answers metric and distance-field requests from
 * it. Loading keeps the file's bytes, the parsed info and a font-unit scale in a private struct,
 * which the later queries read. Metrics come out per pixel of font size, while baking works out
 * its own scale for the pixel size asked for.
 */
#include "platform/ui/Font.h"

#include "platform/core/BoundedFile.h"
#include "platform/core/LoadLimits.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace rh::ui {

struct Font::Impl {
    // The parsed info points into these bytes, so they must stay unchanged for as long as the font
    // is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float emScale = 1.0f;  // font units to em
};

Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::string& path, std::string* error) {
    std::unique_ptr<Font> f(new Font());
    f->impl_ = std::make_unique<Impl>();
    std::string err;
    if (!readBoundedFile(path, limits::kMaxFontBytes, f->impl_->data, err)) {
        if (error) *error = err;
        return nullptr;
    }
    auto& d = f->impl_->data;
    int offset = d.empty() ? -1 : stbtt_GetFontOffsetForIndex(d.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->impl_->info, d.data(), offset)) {
        if (error) *error = path + ": not a TrueType font";
        return nullptr;
    }
    f->path_ = path;
    // At a size of 1 pixel the scale is one over the units per em: with 2048 units, an advance of
    // 1024 becomes 0.5.
    f->impl_->emScale = stbtt_ScaleForMappingEmToPixels(&f->impl_->info, 1.0f);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&f->impl_->info, &asc, &desc, &gap);
    f->ascent_ = float(asc) * f->impl_->emScale;
    // stb gives the descent as negative below the baseline; the sign is flipped so that lineHeight
    // can add it.
    f->descent_ = float(-desc) * f->impl_->emScale;
    f->lineGap_ = float(gap) * f->impl_->emScale;
    return f;
}

int Font::glyphIndex(char32_t cp) const { return stbtt_FindGlyphIndex(&impl_->info, int(cp)); }

float Font::advance(int glyph) const {
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &adv, &lsb);
    return float(adv) * impl_->emScale;
}

float Font::kerning(int left, int right) const {
    return float(stbtt_GetGlyphKernAdvance(&impl_->info, left, right)) * impl_->emScale;
}

bool Font::bakeSdf(int glyph, float emPixels, int padding, float distanceScale, SdfBitmap& out) const {
    float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, emPixels);
    int w = 0, h = 0, xo = 0, yo = 0;
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&impl_->info, scale, glyph, padding, 128, distanceScale, &w, &h, &xo, &yo);
    if (!sdf) return false;
    out.width = w;
    out.height = h;
    out.xoff = xo;
    out.yoff = yo;
    out.pixels.assign(sdf, sdf + std::size_t(w) * std::size_t(h));
    stbtt_FreeSDF(sdf, nullptr);
    return true;
}

}  // namespace rh::ui
