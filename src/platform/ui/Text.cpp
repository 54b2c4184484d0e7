#include "platform/ui/Text.h"

namespace rh::ui {

RH_DEFINE_COMPONENT(Text)

void Text::describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold)
        .field("outline", &Text::outline)
        .field("outlineColor", &Text::outlineColor);
}

}  // namespace rh::ui
