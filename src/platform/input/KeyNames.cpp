#include "platform/input/KeyNames.h"

#include <cctype>

namespace rh {

const std::vector<KeyName>& keyboardKeyNames() {
    static const std::vector<KeyName> keys = [] {
        std::vector<KeyName> k;
        static const char* letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                        "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
        for (const char* l : letters) k.push_back({l, l});
        static const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        for (const char* d : digits) k.push_back({d, d});
        static const KeyName named[] = {
            {"Left", "LEFT"},      {"Right", "RIGHT"},    {"Up", "UP"},
            {"Down", "DOWN"},      {"Space", "SPACE"},    {"Return", "ENTER"},
            {"Escape", "ESC"},     {"Tab", "TAB"},        {"Backspace", "BACKSPACE"},
            {"LShift", "L-SHIFT"}, {"RShift", "R-SHIFT"}, {"LCtrl", "L-CTRL"},
            {"RCtrl", "R-CTRL"},   {"LAlt", "L-ALT"},     {"RAlt", "R-ALT"},
            {"Comma", ","},        {"Period", "."},       {"Slash", "/"},
            {"Semicolon", ";"},    {"Quote", "'"},        {"LeftBracket", "["},
            {"RightBracket", "]"}, {"Backslash", "\\"},   {"Minus", "-"},
            {"Equals", "="},       {"Backquote", "`"},    {"Insert", "INS"},
            {"Delete", "DEL"},     {"Home", "HOME"},      {"End", "END"},
            {"PageUp", "PG UP"},   {"PageDown", "PG DN"}, {"F1", "F1"},
            {"F2", "F2"},          {"F3", "F3"},          {"F4", "F4"},
            {"F5", "F5"},          {"F6", "F6"},          {"F7", "F7"},
            {"F8", "F8"},          {"F9", "F9"},          {"F10", "F10"},
            {"F11", "F11"},        {"F12", "F12"},
        };
        for (const auto& n : named) k.push_back(n);
        return k;
    }();
    return keys;
}

const std::vector<KeyName>& padButtonNames() {
    static const std::vector<KeyName> pad = {
        {"pad_a", "A"},
        {"pad_b", "B"},
        {"pad_x", "X"},
        {"pad_y", "Y"},
        {"pad_leftshoulder", "LB"},
        {"pad_rightshoulder", "RB"},
        {"pad_leftstick", "L3"},
        {"pad_rightstick", "R3"},
        {"pad_start", "START"},
        {"pad_back", "BACK"},
        {"pad_guide", "GUIDE"},
        {"pad_dpup", "D-UP"},
        {"pad_dpdown", "D-DOWN"},
        {"pad_dpleft", "D-LEFT"},
        {"pad_dpright", "D-RIGHT"},
        {"pad_misc1", "SHARE"},
        {"pad_paddle1", "P1"},
        {"pad_paddle2", "P2"},
        {"pad_paddle3", "P3"},
        {"pad_paddle4", "P4"},
        {"pad_touchpad", "TOUCHPAD"},
    };
    return pad;
}

bool isPadName(std::string_view name) { return name.substr(0, 4) == "pad_"; }

namespace {
const KeyName* find(std::string_view name) {
    for (const auto* table : {&keyboardKeyNames(), &padButtonNames()})
        for (const auto& k : *table)
            if (name == k.name) return &k;
    return nullptr;
}
}  // namespace

bool isKnownKey(std::string_view name) { return find(name) != nullptr; }

std::string keyLabel(std::string_view name) {
    if (const KeyName* k = find(name)) return k->label;
    std::string s(name);
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace rh
