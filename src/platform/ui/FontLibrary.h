#pragma once
// The game's fonts: a regular and a bold face, found through
// assets/fonts/fonts.json ({"regular": [paths], "bold": [paths]}; the first
// path that opens wins; relative paths are from assets/fonts), and the
// glyph atlas they share.
#include <memory>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"

namespace rh::ui {

enum class FontFace { Regular = 0, Bold = 1 };

class FontLibrary {
public:
    // False with `error` set when no regular face could be opened.
    bool load(const std::string& assetDir, std::string* error = nullptr);
    bool ready() const { return regular_ != nullptr; }
    // Bold falls back to regular when there is no bold face.
    const Font* font(FontFace face) const;
    GlyphAtlas& atlas() { return atlas_; }
    const GlyphAtlas::Glyph& glyph(FontFace face, int glyphIndex);

private:
    std::unique_ptr<Font> regular_;
    std::unique_ptr<Font> bold_;
    GlyphAtlas atlas_;
};

}  // namespace rh::ui
