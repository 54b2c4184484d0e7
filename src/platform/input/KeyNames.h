#pragma once
// The key and pad-button names the game knows, with the short label a
// player reads on screen. Bindings (input.json, the stored controls) name
// keys only from this table; the SDL backend emits these names.
#include <string>
#include <string_view>
#include <vector>

namespace rh {

struct KeyName {
    const char* name;   // as in bindings and input scripts: "J", "Space", "pad_x"
    const char* label;  // as shown: "J", "SPACE", "X"
};

// Keyboard keys: letters, digits, arrows, the named keys.
const std::vector<KeyName>& keyboardKeyNames();
// Pad buttons, as SDL's game controller names them, with "pad_" in front.
const std::vector<KeyName>& padButtonNames();

bool isPadName(std::string_view name);   // "pad_..."
bool isKnownKey(std::string_view name);  // in either table
// The label of a known key; an unknown name comes back upper-cased.
std::string keyLabel(std::string_view name);

}  // namespace rh
