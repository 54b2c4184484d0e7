#pragma once
// Rich-text tags of the game's labels: <b>...</b>, <i>...</i>,
// <color=#rrggbb> or <color=#rrggbbaa> or a colour name (white, black, red,
// green, blue, yellow, orange, grey) ...</color>, and <size=n>...</size>
// (n in the label's own units). Tags nest; a tag left open runs to the end.
// Anything else in angle brackets (an unknown tag, a bad value, a closing
// tag with nothing open) is shown as it is written, so text with a stray '<'
// never loses characters.
#include <string_view>
#include <vector>

#include "platform/ui/TextLayout.h"

namespace rh::ui {

std::vector<TextRun> parseRichText(std::string_view text, const TextStyle& base);

// Only the letters: the text with every recognised tag removed.
std::string stripRichText(std::string_view text);

}  // namespace rh::ui
