#pragma once
// Lays styled text out in a box: lines broken at '\n' and, with wrapping, at
// the last space that fits (a word wider than the box breaks between
// letters), each line aligned left / centre / right and the block aligned
// top / middle / bottom. All sizes in pixels; positions are from the box's
// top-left corner with y down.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/ui/FontLibrary.h"
#include "platform/ui/Text.h"

namespace rh::ui {

struct TextStyle {
    float size = 36.0f;
    bool bold = false;
    bool italic = false;
    glm::vec4 color{1, 1, 1, 1};
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;  // UTF-8
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

struct TextLayoutOptions {
    glm::vec2 box{0.0f};  // a zero width never wraps
    TextAlign align = TextAlign::TopLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    float letterSpacing = 0.0f;  // pixels
};

struct PlacedGlyph {
    char32_t codepoint = 0;
    FontFace face = FontFace::Regular;
    int glyph = 0;
    glm::vec2 pen{0.0f};  // on the baseline
    TextStyle style;
};

struct TextLine {
    float top = 0.0f;
    float baseline = 0.0f;
    float height = 0.0f;
    float left = 0.0f;
    float width = 0.0f;
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    glm::vec2 extent{0.0f};  // widest line, total height
};

// Needs library.ready(); returns an empty block otherwise.
TextBlock layoutText(const FontLibrary& library, const std::vector<TextRun>& runs,
                     const TextLayoutOptions& options);

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string decodeUtf8(const std::string& s);

}  // namespace rh::ui
