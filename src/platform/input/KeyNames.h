#pragma once
// The names input bindings may use: keyboard keys as the SDL backend names
// them ("J", "Left", "Space", "Left Shift"), pad buttons ("pad_a") and pad
// sticks and triggers ("pad_leftx"). input.json is checked against them, and
// a rebinding screen can list them.
#include <string>
#include <string_view>
#include <vector>

namespace rh::keynames {

const std::vector<std::string_view>& keys();        // keyboard keys
const std::vector<std::string_view>& padButtons();  // "pad_a", "pad_start"...
const std::vector<std::string_view>& padAxes();     // "pad_leftx", "pad_lefttrigger"...

bool isKey(std::string_view name);  // a keyboard key or a pad button
bool isPadAxis(std::string_view name);
bool isPad(std::string_view name);  // "pad_...": a pad button or stick

// What a player reads on screen for a key or pad button: "J", "SPACE",
// "L-SHIFT", "X", "RB", "START". An unknown name comes back upper-cased.
std::string label(std::string_view name);

}  // namespace rh::keynames
