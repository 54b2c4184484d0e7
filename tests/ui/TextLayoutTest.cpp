// Laying text out with the game's font: line breaks, alignment, sizes.
#include <gtest/gtest.h>

#include "platform/ui/FontLibrary.h"
#include "platform/ui/TextLayout.h"

namespace rh::ui::test {
namespace {

// Text is laid out with the real font and the resulting TextBlock is checked: its lines, glyph
// positions and overall extent. Few widths are written down; most tests measure a word first and
// derive the box or the expected position from it, so they do not hang on exact font metrics. The
// font library is loaded once for the suite, and if that fails each test stops in SetUp with the
// load error. Positions in a block count down from the box's top.
class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fonts_ = new FontLibrary();
        // On failure the pointer goes back to null, which is what SetUp tests, and the reason
        // stays in error_.
        if (!fonts_->load(RH_ASSET_DIR, &error_)) {
            delete fonts_;
            fonts_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(fonts_) << "the game's font must load: " << error_; }

    // Lays out one white run in the regular face. Callers that only want to measure turn wrapping
    // off and pass an empty box.
    TextBlock lay(const std::string& text, glm::vec2 box, TextAlign align = TextAlign::TopLeft,
                  bool wrap = true, float size = 40.0f) {
        TextLayoutOptions o;
        o.box = box;
        o.align = align;
        o.wrap = wrap;
        return layoutText(*fonts_, {{text, {size, false, false, {1, 1, 1, 1}}}}, o);
    }
    static std::string lineText(const TextBlock& b, std::size_t line) {
        std::string s;
        // Glyphs carry no line number, so they are matched by baseline. Spaces leave no glyph,
        // hence "ROUNDONE" below. The cast to char suits ASCII text only.
        for (auto& g : b.glyphs)
            if (std::abs(g.pen.y - b.lines[line].baseline) < 0.01f) s += char(g.codepoint);
        return s;
    }

    static inline FontLibrary* fonts_ = nullptr;
    static inline std::string error_;
};

TEST_F(TextLayoutTest, RegularAndBoldFacesLoad) {
    ASSERT_NE(fonts_->font(FontFace::Bold), nullptr);
    EXPECT_NE(fonts_->font(FontFace::Bold), fonts_->font(FontFace::Regular));
    EXPECT_GT(fonts_->font(FontFace::Regular)->lineHeight(), 1.0f);
}

TEST_F(TextLayoutTest, WrapsAtTheLastSpaceThatFits) {
    TextBlock one = lay("ROUND", {0, 0}, TextAlign::TopLeft, false);
    const float w = one.extent.x;
    // 2.2 times the width of "ROUND" has room for "ROUND ONE" but not for "FIGHT" as well.
    TextBlock b = lay("ROUND ONE FIGHT", {w * 2.2f, 500});
    ASSERT_EQ(b.lines.size(), 2u);
    EXPECT_EQ(lineText(b, 0), "ROUNDONE");
    EXPECT_EQ(lineText(b, 1), "FIGHT");
    EXPECT_LE(b.lines[0].width, w * 2.2f);
    EXPECT_NEAR(b.lines[1].left, 0.0f, 1e-3f) << "no leading space on a wrapped line";
}

TEST_F(TextLayoutTest, LongWordBreaksBetweenLetters) {
    // There is no space to break at and the box is narrower than the word, so the only choice is
    // to split the word.
    TextBlock b = lay("KNOCKOUT", {60, 500});
    EXPECT_GT(b.lines.size(), 2u);
    for (auto& l : b.lines) EXPECT_LE(l.width, 60.5f);
}

TEST_F(TextLayoutTest, NewlinesAndNoWrap) {
    // A newline starts a new line even with wrapping off.
    TextBlock b = lay("YOU\nWIN", {10, 500}, TextAlign::TopLeft, false);
    ASSERT_EQ(b.lines.size(), 2u);
    EXPECT_GT(b.lines[1].baseline, b.lines[0].baseline);
    EXPECT_GT(b.extent.x, 10.0f) << "without wrapping a line may run past the box";
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlock) {
    const glm::vec2 box{600, 200};
    TextBlock left = lay("99", box, TextAlign::TopLeft);
    TextBlock centre = lay("99", box, TextAlign::Center);
    TextBlock right = lay("99", box, TextAlign::BottomRight);
    const float w = left.lines[0].width;
    EXPECT_NEAR(left.lines[0].left, 0.0f, 1e-3f);
    // The free width is split evenly, while right alignment puts all of it on the left.
    // Vertically, the line's middle is at half of 200 and its bottom at 200.
    EXPECT_NEAR(centre.lines[0].left, (600 - w) / 2, 1e-3f);
    EXPECT_NEAR(right.lines[0].left, 600 - w, 1e-3f);
    EXPECT_NEAR(left.lines[0].top, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.lines[0].top + centre.lines[0].height / 2, 100.0f, 1e-3f);
    EXPECT_NEAR(right.lines[0].top + right.lines[0].height, 200.0f, 1e-3f);
}

TEST_F(TextLayoutTest, SizeScalesTheText) {
    float small = lay("TIME", {0, 0}, TextAlign::TopLeft, false, 20).extent.x;
    float big = lay("TIME", {0, 0}, TextAlign::TopLeft, false, 80).extent.x;
    // 80 / 20 = 4, with a little room for rounding in the glyph widths.
    EXPECT_NEAR(big / small, 4.0f, 0.05f);
}

TEST_F(TextLayoutTest, MixedSizesShareABaseline) {
    TextLayoutOptions o;
    o.wrap = false;
    TextBlock b = layoutText(
        *fonts_, {{"x", {20, false, false, {1, 1, 1, 1}}}, {"X", {60, true, false, {1, 1, 1, 1}}}}, o);
    ASSERT_EQ(b.glyphs.size(), 2u);
    // Two runs of different size and weight on one line must sit on the same baseline, not share a
    // top edge.
    EXPECT_FLOAT_EQ(b.glyphs[0].pen.y, b.glyphs[1].pen.y);
    EXPECT_EQ(b.glyphs[1].face, FontFace::Bold);
    EXPECT_GT(b.lines[0].height, 60.0f) << "the line is as tall as its biggest letters";
}

TEST_F(TextLayoutTest, Utf8AndMissingGlyphs) {
    // One, two and three byte sequences; for example C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    EXPECT_EQ(decodeUtf8("A\xC3\xA9\xE2\x82\xAC"), (std::u32string{U'A', 0xE9, 0x20AC}));
    // A lead byte with nothing after it becomes a single replacement character and reading stops
    // at the end of the string.
    EXPECT_EQ(decodeUtf8("\xC3"), std::u32string{0xFFFD});
    TextBlock b = lay("\xE2\x82\xAC", {0, 0}, TextAlign::TopLeft, false);
    ASSERT_EQ(b.glyphs.size(), 1u);
    // Glyph index 0 is the font's "missing" box, so any other index means the character was found.
    EXPECT_NE(b.glyphs[0].glyph, 0) << "DejaVu has the euro sign";
}

}  // namespace
}  // namespace rh::ui::test
