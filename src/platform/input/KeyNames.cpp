#include "platform/input/KeyNames.h"

#include <algorithm>
#include <string>

namespace rh::keynames {

namespace {
std::vector<std::string_view> makeKeys() {
    static const std::vector<std::string> generated = [] {
        std::vector<std::string> g;
        for (char c = 'A'; c <= 'Z'; ++c) g.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) g.emplace_back(1, c);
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

bool isKey(std::string_view name) { return contains(keys(), name) || contains(padButtons(), name); }
bool isPadAxis(std::string_view name) { return contains(padAxes(), name); }

}  // namespace rh::keynames
