/*
 * Rewrites UTF-8 names for display, either with a space after each character or in capitals. Both
 * public functions take the same path: decode turns the bytes into code points, each is followed
 * by a space or mapped to its capital, and encode appends it as UTF-8. Malformed bytes come out as
 * U+FFFD, so the result is valid UTF-8 whatever the input.
 */
#include "match/NameText.h"

#include <cstdint>
#include <vector>

namespace rh::names {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

std::vector<char32_t> decode(const std::string& s) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Tested before the loop so that it never reads past the end: a three-byte lead at index 4
        // of 6 bytes fails, as 4 + 2 is not below 6.
        bool ok = i + std::size_t(extra) < s.size();  // the whole sequence is there
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + std::size_t(k)]);
            if ((c & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(kReplacement);
            // Only the lead byte is skipped, so an intact character right after a broken sequence
            // survives. C0 AF thus gives two replacements.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

void encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

char32_t toUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    // Latin-1: à..þ except ÷; ÿ.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    // Subtracting 0x20 here would give 0xDF, which is ß, so the capital is named outright.
    if (c == 0xFF) return 0x178;
    // Latin Extended-A: upper/lower pairs, on even/odd code points except in
    // the two runs that are shifted by one.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c - 1 : c;
    // Here the capital is the odd one: 0x13A becomes 0x139.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    if (c == 0x131) return U'I';  // dotless i
    // Greek and Cyrillic.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

}  // namespace

// The last character gets its space too: "Al" becomes "A l ", which sets a following "(AI)" apart.
// An empty name stays empty.
std::string spaced(const std::string& name) {
    std::string out;
    out.reserve(name.size() * 2);
    for (char32_t c : decode(name)) {
        encode(c, out);
        out += ' ';
    }
    return out;
}

std::string upper(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (char32_t c : decode(name)) encode(toUpper(c), out);
    return out;
}

}  // namespace rh::names
