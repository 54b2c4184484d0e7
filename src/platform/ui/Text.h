#pragma once
// A text label.
#include <string>

#include "platform/core/TypeInfo.h"

namespace rh::ui {

class Text : public Component {
    RH_COMPONENT(Text)
public:
    static void describe(TypeBuilder<Text>& t);

    std::string text;
    float fontSize = 36.0f;  // reference pixels (1920x1080 canvas)
    glm::vec4 color{1, 1, 1, 1};
    int alignment = 4;  // 0..8: rows top/middle/bottom x columns left/centre/right
    bool bold = false;
    float outline = 0.0f;  // outline width in reference pixels
    glm::vec4 outlineColor{0, 0, 0, 1};

    void setText(std::string s) { text = std::move(s); }
};

}  // namespace rh::ui
