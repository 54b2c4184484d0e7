#pragma once
// A text label in the game's TrueType font. Sizes are canvas (reference)
// pixels. With richText on, the text may carry <b>, <i>, <color=#rrggbb>
// and <size=n> tags (see RichTextParser.h).
#include <glm/glm.hpp>
#include <string>

#include "platform/ui/UiComponent.h"

namespace rh::ui {

// Rows top / middle / bottom times columns left / centre / right.
enum class TextAlign {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8,
};

class Text : public UiComponent {
    RH_COMPONENT(Text)
public:
    static void describe(TypeBuilder<Text>& t);

    std::string text;
    float fontSize = 36.0f;  // reference pixels (1920x1080 canvas)
    glm::vec4 color{1, 1, 1, 1};
    int alignment = 4;  // TextAlign
    bool bold = false;
    bool italic = false;
    float outline = 0.0f;  // outline width in reference pixels, drawn outside the letters
    glm::vec4 outlineColor{0, 0, 0, 1};
    glm::vec4 shadowColor{0, 0, 0, 0};  // alpha 0: no shadow
    glm::vec2 shadowOffset{2.0f, -3.0f};
    float shadowBlur = 2.0f;
    bool wrap = true;            // break lines at the rectangle's width
    bool bestFit = false;        // shrink (never grow) to fit the rectangle
    float lineSpacing = 1.0f;    // multiple of the font's line height
    float letterSpacing = 0.0f;  // extra advance per letter, reference pixels
    bool richText = false;
    bool raycastTarget = false;

    void setText(std::string s) { text = std::move(s); }
};

// A label that reads rich-text tags. A RichText is a Text, so fields typed
// as text labels accept it.
class RichText : public Text {
    RH_COMPONENT(RichText)
public:
    RichText() { richText = true; }
    static void describe(TypeBuilder<RichText>& t);
};

}  // namespace rh::ui
