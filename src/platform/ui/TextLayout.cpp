/*
 * Turns styled UTF-8 runs into positioned glyphs in three passes. The runs are first flattened
 * into one item per code point, then items are broken into lines with x positions relative to the
 * line start. Last, each line is measured and aligned, and the vertical offset is added once the
 * total height is known. Items point at the styles inside the caller's runs, so those must stay
 * unchanged during the call; the resulting glyphs carry copies.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

namespace rh::ui {

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // Counts the continuation bytes that should follow; -1 marks a byte that cannot start a
        // sequence. For C3 A9, n is 1 and cp starts as 3, then (3 << 6) | 0x29 gives U+00E9.
        int n = 0;
        char32_t cp = c;
        if (c >= 0x80) {
            if ((c >> 5) == 6)
                n = 1, cp = c & 0x1F;
            else if ((c >> 4) == 14)
                n = 2, cp = c & 0x0F;
            else if ((c >> 3) == 30)
                n = 3, cp = c & 0x07;
            else
                n = -1;
        }
        bool ok = n >= 0 && i + std::size_t(n) < s.size();
        for (int k = 1; ok && k <= n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + std::size_t(k)]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Skips one byte only, so a valid character right after a broken sequence still decodes. A
        // cut-off E2 82 at the end yields two replacement characters.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(n) + 1;
    }
    return out;
}

namespace {

struct Item {
    char32_t cp;
    FontFace face;
    int glyph;
    const TextStyle* style;
};

struct Placed {
    std::size_t src;
    float x, adv;
};

}  // namespace

TextBlock layoutText(const FontLibrary& lib, const std::vector<TextRun>& runs, const TextLayoutOptions& opt) {
    TextBlock block;
    if (!lib.ready()) return block;

    std::vector<Item> items;
    for (const TextRun& r : runs) {
        FontFace face = r.style.bold ? FontFace::Bold : FontFace::Regular;
        const Font* f = lib.font(face);
        for (char32_t cp : decodeUtf8(r.text)) {
            int g = cp == U'\n' ? 0 : f->glyphIndex(cp);
            // Glyph 0 means the face lacks the character, so a question mark is shown instead.
            // Line feeds keep 0 because they are never placed.
            if (g == 0 && cp != U'\n') g = f->glyphIndex(U'?');
            items.push_back({cp, face, g, &r.style});
        }
    }
    const TextStyle fallback = runs.empty() ? TextStyle{} : runs.front().style;
    const bool wrap = opt.wrap && opt.box.x > 0.0f;

    // Break into lines of placed items.
    std::vector<std::vector<Placed>> lines(1);
    // Runs parallel to the lines and gives an empty line a style to take its height from. Even
    // empty input produces one line, sized by the fallback.
    std::vector<const TextStyle*> lineStyle(1, &fallback);
    std::size_t i = 0;
    bool wrapped = false;  // the current line began at a wrap: skip its leading spaces
    float x = 0.0f;
    int lastSpace = -1;
    auto newLine = [&](bool byWrap) {
        lines.emplace_back();
        lineStyle.push_back(lineStyle.back());
        x = 0.0f;
        lastSpace = -1;
        wrapped = byWrap;
    };
    while (i < items.size()) {
        const Item& it = items[i];
        auto& line = lines.back();
        if (it.cp == U'\n') {
            lineStyle.back() = it.style;
            newLine(false);
            ++i;
            continue;
        }
        // Spaces are dropped only after a wrap; those following a line feed are kept as
        // indentation.
        if (wrapped && line.empty() && it.cp == U' ') {
            ++i;
            continue;
        }
        const Font* f = lib.font(it.face);
        float size = it.style->size;
        float kern = 0.0f;
        if (!line.empty()) {
            const Item& prev = items[line.back().src];
            // Kerning pairs are used only between glyphs of the same face and size.
            if (prev.face == it.face && prev.style->size == size)
                kern = f->kerning(prev.glyph, it.glyph) * size;
        }
        float adv = f->advance(it.glyph) * size + opt.letterSpacing;
        // A line always accepts its first item, so a box narrower than one letter still makes
        // progress. Spaces never cause a wrap and may hang past the edge.
        if (wrap && !line.empty() && it.cp != U' ' && x + kern + adv > opt.box.x + 0.01f) {
            if (lastSpace >= 0) {
                // Goes back to just after the last space and lays that word out again. With 10 px
                // letters and a 45 px box, "aa bb" overflows at the second b (50), so the line is
                // cut to "aa" and i returns to the first b.
                i = line[std::size_t(lastSpace)].src + 1;
                line.resize(std::size_t(lastSpace));
            }
            newLine(true);
            // Adding a line may reallocate the vector and leave the line reference dangling, so
            // the loop restarts at once.
            continue;
        }
        line.push_back({i, x + kern, adv});
        if (it.cp == U' ') lastSpace = int(line.size()) - 1;
        x += kern + adv;
        lineStyle.back() = it.style;
        ++i;
    }

    // Line metrics, then alignment.
    int col = int(opt.align) % 3, row = int(opt.align) / 3;
    float total = 0.0f;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        float asc = 0.0f, desc = 0.0f, h = 0.0f;
        auto grow = [&](const TextStyle& s, FontFace face) {
            const Font* f = lib.font(face);
            asc = std::max(asc, f->ascent() * s.size);
            desc = std::max(desc, f->descent() * s.size);
            h = std::max(h, f->lineHeight() * s.size);
        };
        if (lines[l].empty()) grow(*lineStyle[l], lineStyle[l]->bold ? FontFace::Bold : FontFace::Regular);
        for (auto& p : lines[l]) grow(*items[p.src].style, items[p.src].face);
        float width = 0.0f;
        // Trailing spaces and the spacing after the last letter do not count, so they cannot shift
        // centred or right-aligned text.
        for (auto& p : lines[l])
            if (items[p.src].cp != U' ') width = std::max(width, p.x + p.adv - opt.letterSpacing);
        TextLine tl;
        tl.height = h * opt.lineSpacing;
        tl.top = total;
        // Spare height is split evenly above and below: ascent 30, descent 10 and height 60 put
        // the baseline 40 below the line's top.
        tl.baseline = total + (tl.height - (asc + desc)) * 0.5f + asc;
        tl.width = width;
        tl.left = col == 0 ? 0.0f : col == 1 ? (opt.box.x - width) * 0.5f : opt.box.x - width;
        total += tl.height;
        block.lines.push_back(tl);
        block.extent.x = std::max(block.extent.x, width);
    }
    block.extent.y = total;
    float top = row == 0 ? 0.0f : row == 1 ? (opt.box.y - total) * 0.5f : opt.box.y - total;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        TextLine& tl = block.lines[l];
        tl.top += top;
        tl.baseline += top;
        for (auto& p : lines[l]) {
            const Item& it = items[p.src];
            if (it.cp == U' ') continue;
            block.glyphs.push_back({it.cp, it.face, it.glyph, {tl.left + p.x, tl.baseline}, *it.style});
        }
    }
    return block;
}

}  // namespace rh::ui
