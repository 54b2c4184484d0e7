/*
 * Describes the label fields once, in a template that both Text and RichText use, so the two types
 * expose the same field names. A field added to Text needs a line in that template to be described
 * for either type.
 */
#include "platform/ui/Text.h"

#include "platform/core/TypeBuilder.h"

namespace rh::ui {

RH_DEFINE_COMPONENT(Text)
RH_DEFINE_COMPONENT(RichText)

namespace {
// Text's members as members of T (Text or RichText).
template <class T, class F>
F T::*own(F Text::*p) {
    // A pointer to a base member converts implicitly to a pointer to a derived member, the reverse
    // of object pointers, so no cast is needed as long as T is Text or derives from it.
    return p;
}

template <class T>
void describeText(TypeBuilder<T>& t) {
    t.field("text", own<T>(&Text::text))
        .field("fontSize", own<T>(&Text::fontSize))
        .field("color", own<T>(&Text::color))
        .field("alignment", own<T>(&Text::alignment))
        .field("bold", own<T>(&Text::bold))
        .field("italic", own<T>(&Text::italic))
        .field("outline", own<T>(&Text::outline))
        .field("outlineColor", own<T>(&Text::outlineColor))
        .field("shadowColor", own<T>(&Text::shadowColor))
        .field("shadowOffset", own<T>(&Text::shadowOffset))
        .field("shadowBlur", own<T>(&Text::shadowBlur))
        .field("wrap", own<T>(&Text::wrap))
        .field("bestFit", own<T>(&Text::bestFit))
        .field("lineSpacing", own<T>(&Text::lineSpacing))
        .field("letterSpacing", own<T>(&Text::letterSpacing))
        .field("richText", own<T>(&Text::richText))
        .field("raycastTarget", own<T>(&Text::raycastTarget));
}
}  // namespace

void Text::describe(TypeBuilder<Text>& t) { describeText(t); }
void RichText::describe(TypeBuilder<RichText>& t) { describeText(t); }

}  // namespace rh::ui
