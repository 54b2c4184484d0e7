// Rich-text tags: what each one does, and that anything else shows as written.
#include <gtest/gtest.h>

#include "platform/ui/RichTextParser.h"

namespace rh::ui::test {
namespace {

// A compact picture of the runs: text with its style marks, e.g. "b:Hit|:!".
std::string describe(const std::vector<TextRun>& runs, const TextStyle& base) {
    // Marks come in a fixed order: b, i, colour, size. A colour or size appears only where it
    // differs from the base style, so plain text is just ":text".
    std::string out;
    for (const auto& r : runs) {
        if (!out.empty()) out += "|";
        std::string marks;
        if (r.style.bold) marks += "b";
        if (r.style.italic) marks += "i";
        if (r.style.color != base.color) {
            char buf[16];
            // Adding 0.5 rounds to the nearest byte, so a channel that comes back slightly low
            // still prints as written. Alpha is not printed, which is why it has a test of its own
            // below.
            std::snprintf(buf, sizeof buf, "#%02x%02x%02x", int(r.style.color.r * 255 + 0.5f),
                          int(r.style.color.g * 255 + 0.5f), int(r.style.color.b * 255 + 0.5f));
            marks += buf;
        }
        if (r.style.size != base.size) marks.append("s").append(std::to_string(int(r.style.size)));
        out += marks + ":" + r.text;
    }
    return out;
}

struct Case {
    const char* input;
    const char* expected;
};

TEST(RichText, TagsAndLiterals) {
    const TextStyle base{30.0f, false, false, {1, 1, 1, 1}};
    const Case cases[] = {
        {"Plain text", ":Plain text"},
        {"<b>KO</b>!", "b:KO|:!"},
        {"You won <color=#ffcc00>500</color> coins", ":You won |#ffcc00:500|: coins"},
        {"<b>Bold <i>both</i></b> none", "b:Bold |bi:both|: none"},
        {"<size=60>BIG</size>small", "s60:BIG|:small"},
        {"<color=red>R</color><color=#00ff0080>G</color>", "#ff0000:R|#00ff00:G"},
        {"<b>open to the end", "b:open to the end"},
        {"<u>unknown</u> tags", ":<u>unknown</u> tags"},
        {"<color=#12>bad</color>", ":<color=#12>bad</color>"},
        {"<size=-4>neg", ":<size=-4>neg"},
        {"stray </b> close", ":stray </b> close"},
        {"a < b and c > d", ":a < b and c > d"},
        {"1 <2 <b>x</b>", ":1 <2 |b:x"},
        {"<b></b>", ""},
        {"<b>a</b><b>b</b>", "b:ab"},
    };
    // Three rules stand out in the table: a bad or unknown tag stays as text together with its
    // closing tag, neighbouring runs of equal style join into one, and a tag pair with nothing
    // inside leaves no run.
    for (const auto& c : cases)
        EXPECT_EQ(describe(parseRichText(c.input, base), base), c.expected) << c.input;
}

TEST(RichText, TranslucentColourKeepsItsAlpha) {
    auto runs = parseRichText("<color=#00ff0080>G</color>", {});
    ASSERT_EQ(runs.size(), 1u);
    // The last two hex digits are the alpha: 0x80 = 128.
    EXPECT_NEAR(runs[0].style.color.a, 128 / 255.0f, 1e-6f);
}

TEST(RichText, StripLeavesTheLetters) {
    // Only known tags go; "<x>" stays, just as it would be drawn.
    EXPECT_EQ(stripRichText("<b>Reward:</b> <color=#ffd000>$250</color> <x>"), "Reward: $250 <x>");
}

}  // namespace
}  // namespace rh::ui::test
