/*
 * Holds fixed tables of the names a binding may use, answers whether a given name is in them, and
 * turns a name into its on-screen text. Each table is a function-local static, built on first call
 * and then shared by reference, and its string views point at literals or at strings kept in
 * another static. The checks scan the tables linearly and compare exactly, so "j" is not found
 * where "J" is.
 */
#include "platform/input/KeyNames.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace rh::keynames {

namespace {
// Builds the keyboard list: the letters, digits, function keys and keypad digits made by the loops
// come first, then the literal names.
std::vector<std::string_view> makeKeys() {
    // The views in the result point into these strings, so the vector is static and must not
    // change once built: growing it would move the strings and leave the views dangling.
    static const std::vector<std::string> generated = [] {
        std::vector<std::string> g;
        for (char c = 'A'; c <= 'Z'; ++c) g.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) g.emplace_back(1, c);
        // f runs from 1 to 12, giving "F1" to "F12".
        for (int f = 1; f <= 12; ++f) g.push_back("F" + std::to_string(f));
        for (char c = '0'; c <= '9'; ++c) g.push_back(std::string("Keypad ") + c);
        return g;
    }();
    std::vector<std::string_view> k(generated.begin(), generated.end());
    // The backend's own names, then SDL's for the rest of a common keyboard.
    for (std::string_view n :
         {"Left",      "Right",     "Up",         "Down",        "Space",     "Escape",     "Return",
          "Tab",       "Backspace", "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt",
          "Right Alt", "Insert",    "Delete",     "Home",        "End",       "PageUp",     "PageDown",
          "CapsLock",  ",",         ".",          "/",           ";",         "'",          "[",
          "]",         "\\",        "-",          "=",           "`",         "Keypad +",   "Keypad -",
          "Keypad *",  "Keypad /",  "Keypad ."})
        k.push_back(n);
    return k;
}

bool contains(const std::vector<std::string_view>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
}  // namespace

const std::vector<std::string_view>& keys() {
    static const std::vector<std::string_view> k = makeKeys();
    return k;
}

// As SDL's game-controller layer names them, after "pad_".
const std::vector<std::string_view>& padButtons() {
    // A name has to be "pad_" plus SDL's own string for the button, since that is how SdlInput
    // builds the key it reports; a different spelling here would pass the check and never match a
    // press.
    static const std::vector<std::string_view> b = {"pad_a",
                                                    "pad_b",
                                                    "pad_x",
                                                    "pad_y",
                                                    "pad_back",
                                                    "pad_guide",
                                                    "pad_start",
                                                    "pad_leftstick",
                                                    "pad_rightstick",
                                                    "pad_leftshoulder",
                                                    "pad_rightshoulder",
                                                    "pad_dpup",
                                                    "pad_dpdown",
                                                    "pad_dpleft",
                                                    "pad_dpright",
                                                    "pad_misc1",
                                                    "pad_paddle1",
                                                    "pad_paddle2",
                                                    "pad_paddle3",
                                                    "pad_paddle4",
                                                    "pad_touchpad"};
    return b;
}

const std::vector<std::string_view>& padAxes() {
    static const std::vector<std::string_view> a = {"pad_leftx",  "pad_lefty",       "pad_rightx",
                                                    "pad_righty", "pad_lefttrigger", "pad_righttrigger"};
    return a;
}

// Looks at the prefix alone, so "pad_disconnect" counts as a pad name although isKey refuses it. A
// name shorter than four characters is simply unequal, as substr from 0 cannot throw.
bool isPad(std::string_view name) { return name.substr(0, 4) == "pad_"; }

std::string label(std::string_view name) {
    static const std::vector<std::pair<std::string_view, std::string_view>> shown = {
        {"Space", "SPACE"},
        {"Return", "ENTER"},
        {"Escape", "ESC"},
        {"Backspace", "BACKSPACE"},
        {"Left Shift", "L-SHIFT"},
        {"Right Shift", "R-SHIFT"},
        {"Left Ctrl", "L-CTRL"},
        {"Right Ctrl", "R-CTRL"},
        {"Left Alt", "L-ALT"},
        {"Right Alt", "R-ALT"},
        {"PageUp", "PG UP"},
        {"PageDown", "PG DN"},
        {"CapsLock", "CAPS"},
        {"pad_a", "A"},
        {"pad_b", "B"},
        {"pad_x", "X"},
        {"pad_y", "Y"},
        {"pad_back", "BACK"},
        {"pad_guide", "GUIDE"},
        {"pad_start", "START"},
        {"pad_leftstick", "L3"},
        {"pad_rightstick", "R3"},
        {"pad_leftshoulder", "LB"},
        {"pad_rightshoulder", "RB"},
        {"pad_dpup", "D-UP"},
        {"pad_dpdown", "D-DOWN"},
        {"pad_dpleft", "D-LEFT"},
        {"pad_dpright", "D-RIGHT"},
        {"pad_misc1", "SHARE"},
        {"pad_paddle1", "P1"},
        {"pad_paddle2", "P2"},
        {"pad_paddle3", "P3"},
        {"pad_paddle4", "P4"},
        {"pad_touchpad", "TOUCHPAD"}};
    // The table wins over upper-casing, which is how "pad_x" reads "X" and not "PAD_X".
    for (const auto& [n, l] : shown)
        if (n == name) return std::string(l);
    // Names without an entry end here: "Left" becomes "LEFT" and "Keypad 1" becomes "KEYPAD 1".
    std::string s(name);
    // The cast matters because toupper is undefined for negative values, which a plain char can
    // hold.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Sticks and triggers are left out: "pad_leftx" passes isPadAxis but not this.
bool isKey(std::string_view name) { return contains(keys(), name) || contains(padButtons(), name); }
bool isPadAxis(std::string_view name) { return contains(padAxes(), name); }

}  // namespace rh::keynames
