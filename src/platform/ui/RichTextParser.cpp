/*
 * Splits tagged text into runs of uniform style. parseRichText scans for tags and collects plain
 * characters in Parser::pending; flush turns them into a run with the style in force, and apply
 * then changes that style through one stack per attribute. Text that is not a valid tag goes back
 * into pending, so it appears as written.
 */
#include "platform/ui/RichTextParser.h"

#include <charconv>
#include <optional>
#include <string>

namespace rh::ui {

namespace {

std::optional<glm::vec4> parseColor(std::string_view v) {
    // Strips one pair of matching quotes, so "red" in quotes works like plain red. parseSize has
    // no such step, so a quoted size is rejected.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    struct Named {
        const char* name;
        glm::vec4 c;
    };
    static const Named names[] = {
        {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},         {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},   {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (auto& n : names)
        if (v == n.name) return n.c;
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return std::nullopt;
    glm::vec4 c{1, 1, 1, 1};
    // One pass per two hex digits: #ff8000 gives 1, 128/255 and 0, and alpha keeps its default 1.
    // Nine characters add a fourth pass for alpha.
    for (std::size_t k = 0; k * 2 + 1 < v.size(); ++k) {
        unsigned value = 0;
        auto [p, ec] = std::from_chars(v.data() + 1 + k * 2, v.data() + 3 + k * 2, value, 16);
        // from_chars stops at the first bad character, so a pair like 1g parses as 1 but ends
        // early; the pointer check rejects it.
        if (ec != std::errc() || p != v.data() + 3 + k * 2) return std::nullopt;
        c[int(k)] = float(value) / 255.0f;
    }
    return c;
}

std::optional<float> parseSize(std::string_view v) {
    float f = 0.0f;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
    // The whole value must be a number above zero: 12px and 0 both fail.
    if (ec != std::errc() || p != v.data() + v.size() || f <= 0.0f) return std::nullopt;
    return f;
}

struct Parser {
    const TextStyle base;
    std::vector<TextRun> runs;
    // For these two only the depth matters: after two opening b tags and one closing tag, text is
    // still bold.
    std::vector<bool> bold, italic;
    std::vector<glm::vec4> color;
    std::vector<float> size;
    std::string pending;

    TextStyle style() const {
        // Tags can add bold or italic to the base style but not remove them; for colour and size
        // the innermost open tag wins.
        TextStyle s = base;
        if (!bold.empty()) s.bold = true;
        if (!italic.empty()) s.italic = true;
        if (!color.empty()) s.color = color.back();
        if (!size.empty()) s.size = size.back();
        return s;
    }
    void flush() {
        if (pending.empty()) return;
        TextStyle s = style();
        // Joins neighbours of equal style, so an empty tag pair or a rejected tag does not split a
        // run.
        if (!runs.empty() && runs.back().style == s)
            runs.back().text += pending;
        else
            runs.push_back({pending, s});
        pending.clear();
    }
    template <class T>
    static bool pop(std::vector<T>& stack) {
        // Each closing tag pops just its own stack, so tags may close in a different order than
        // they opened.
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }
    // Applies a tag's effect; false when it is not one of ours.
    bool apply(std::string_view tag) {
        if (tag == "b") return bold.push_back(true), true;
        if (tag == "i") return italic.push_back(true), true;
        if (tag == "/b") return pop(bold);
        if (tag == "/i") return pop(italic);
        if (tag == "/color") return pop(color);
        if (tag == "/size") return pop(size);
        if (tag.substr(0, 6) == "color=") {
            auto c = parseColor(tag.substr(6));
            return c && (color.push_back(*c), true);
        }
        if (tag.substr(0, 5) == "size=") {
            auto s = parseSize(tag.substr(5));
            return s && (size.push_back(*s), true);
        }
        return false;
    }
};

}  // namespace

std::vector<TextRun> parseRichText(std::string_view text, const TextStyle& base) {
    Parser p{base, {}, {}, {}, {}, {}, {}};
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            std::size_t close = text.find('>', i + 1);
            std::size_t nextOpen = text.find('<', i + 1);
            // A '<' with another '<' before the next '>' is plain text: in "a < b <i>c</i>" the
            // first one is kept and the scan goes on to find the i tag.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen)) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                // Flush first: the tag changes the style of what follows.
                p.flush();
                if (p.apply(tag)) {
                    i = close + 1;
                    continue;
                }
                // pending was just flushed, so assigning loses nothing.
                p.pending = std::string(text.substr(i, close - i + 1));
                i = close + 1;
                continue;
            }
        }
        p.pending += text[i];
        ++i;
    }
    p.flush();
    return p.runs;
}

// The base style does not matter here, as only the runs' text is joined. Unrecognised tags stay
// in: "<b>Hi</b> <x>" gives "Hi <x>".
std::string stripRichText(std::string_view text) {
    std::string out;
    for (auto& r : parseRichText(text, {})) out += r.text;
    return out;
}

}  // namespace rh::ui
