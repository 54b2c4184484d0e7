/*
 * Builds a line of key hints as rich text and writes it to a label when it is out of date. update
 * compares the device, bindings, pause setting and label text with those remembered from the last
 * write. On a difference hintsFor assembles the strip from the first key bound to each action, and
 * update then stores what it was built from for the next comparison.
 */
#include "controls/KeyHintText.h"

#include <string_view>

#include "common/ControlBindings.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/KeyNames.h"
#include "platform/ui/Text.h"

namespace rh {

RH_DEFINE_COMPONENT(KeyHintText)

void KeyHintText::describe(TypeBuilder<KeyHintText>& t) {
    t.field("Label", &KeyHintText::Label).field("ShowPause", &KeyHintText::ShowPause);
}

namespace {

// A pad's face buttons as printed on it; the rest by name.
std::string padGlyph(const std::string& key) {
    // These strings bring their own colour tags, which is why hintsFor wraps only keyboard keys in
    // a colour.
    if (key == "pad_a") return "<color=#5fd35f>\u24B6</color>";
    if (key == "pad_b") return "<color=#ff5a4d>\u24B7</color>";
    if (key == "pad_x") return "<color=#4da6ff>\u24CD</color>";
    if (key == "pad_y") return "<color=#ffd23f>\u24CE</color>";
    return "<color=#ffcc4d>" + keynames::label(key) + "</color>";
}

std::string keyGlyph(const std::string& key) {
    if (key == "Left") return "\u2190";
    if (key == "Right") return "\u2192";
    if (key == "Up") return "\u2191";
    if (key == "Down") return "\u2193";
    return keynames::label(key);
}

// Further keys bound to the same action are not shown; an empty string means the action has none
// on this device.
std::string firstKey(const InputConfig& config, int action, BindingDevice device) {
    auto keys = boundKeys(config, action, device);
    return keys.empty() ? std::string() : keys.front();
}

}  // namespace

std::string KeyHintText::hintsFor(const InputConfig& config, bool pad, bool showPause) {
    const auto device = pad ? BindingDevice::Pad : BindingDevice::Keyboard;
    auto shown = [&](const std::string& keys, const char* what) {
        const std::string k = pad ? keys : "<color=#ffcc4d>" + keys + "</color>";
        return "<b>" + k + "</b> " + what;
    };
    std::string out;
    auto add = [&](const std::string& part) { out += (out.empty() ? "" : "    ") + part; };
    // Move: the four keys in the order W A S D, run together when each is one letter.
    if (pad) {
        add(shown("<color=#ffcc4d>L-STICK</color>", "MOVE"));
    } else {
        std::string move;
        bool letters = true;
        for (const char* a : {"MoveUp", "MoveLeft", "MoveDown", "MoveRight"}) {
            const std::string k = firstKey(config, controlActionIndex(a), device);
            const std::string g = k.empty() ? "-" : keyGlyph(k);
            // Once a label is longer than one character, letters stays false and each later key
            // gets a space before it. Labels W, A, S, D give "WASD"; W, A, Shift, D give "WA Shift
            // D".
            letters = letters && keynames::label(k).size() == 1;
            move += (move.empty() || letters ? "" : " ") + g;
        }
        add(shown(move, "MOVE"));
    }
    for (auto [action, what] :
         {std::pair{"Punch", "PUNCH"}, std::pair{"Kick", "KICK"}, std::pair{"Block", "BLOCK"},
          std::pair{"Dodge", "DODGE"}, std::pair{"Pause", "PAUSE"}}) {
        const std::string k = firstKey(config, controlActionIndex(action), device);
        // An unbound action is left out altogether, whereas an unbound move key keeps its place as
        // "-".
        if (k.empty() || (!showPause && std::string_view(action) == "Pause")) continue;
        add(shown(pad ? padGlyph(k) : keyGlyph(k), what));
    }
    return out;
}

void KeyHintText::update() {
    if (!Label) return;
    const Input& input = engine().input();
    const bool pad = input.lastUsedPad();
    // shown_ forces the first build, when the remembered values are still defaults that could
    // happen to match. Comparing the label's own text means that a change made to it elsewhere is
    // overwritten.
    if (shown_ && pad == shownPad_ && ShowPause == shownPause_ && Label->text == shownText_ &&
        input.config() == shownConfig_)
        return;
    std::string text = hintsFor(input.config(), pad, ShowPause);
    // New bindings can give the same strip, for instance when only an action's second key changed.
    // The label is then left alone, but the new configuration is still remembered below, or the
    // strip would be rebuilt on each update.
    if (Label->text != text) Label->setText(text);
    shownText_ = std::move(text);
    shownConfig_ = input.config();
    shownPad_ = pad;
    shownPause_ = ShowPause;
    shown_ = true;
}

}  // namespace rh
