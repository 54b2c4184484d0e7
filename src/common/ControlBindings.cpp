/*
 * Reads and edits the key lists inside an InputConfig through a fixed table of actions, addressed
 * by index. Keyboard and pad names share one list per button or axis direction, so reads filter by
 * device and writes replace just that device's share. rebind changes the configuration alone, so
 * storeBindings has to follow for a change to be kept. applyStoredBindings goes the other way: it
 * fills in missing inputs, then lays the saved names over them.
 */
#include "common/ControlBindings.h"

#include <algorithm>
#include <sstream>

#include "common/PrefKeys.h"
#include "platform/input/KeyNames.h"
#include "platform/prefs/PrefStore.h"

namespace rh {

// The position in this table is the action number used throughout, and its order decides who keeps
// a key that two stored actions claim. `name` is part of the preference key, so renaming an entry
// orphans the bindings saved under the old name.
const std::vector<ControlAction>& controlActions() {
    static const std::vector<ControlAction> actions = {
        {"MoveUp", "MOVE IN", "Vertical", +1},
        {"MoveDown", "BACK AWAY", "Vertical", -1},
        {"MoveLeft", "STEP LEFT", "Horizontal", -1},
        {"MoveRight", "STEP RIGHT", "Horizontal", +1},
        {"Punch", "PUNCH", "Punch", 0},
        {"Kick", "KICK", "Kick", 0},
        {"Block", "BLOCK", "Block", 0},
        {"Dodge", "DODGE", "Dodge", 0},
        {"Pause", "PAUSE", "Pause", 0},
    };
    return actions;
}

// Test for -1 before passing the result on: boundKeys, setBoundKeys and bindingPrefKey index the
// table unchecked.
int controlActionIndex(const std::string& name) {
    const auto& a = controlActions();
    for (std::size_t i = 0; i < a.size(); ++i)
        if (name == a[i].name) return int(i);
    return -1;
}

std::string bindingPrefKey(int action, BindingDevice device) {
    return prefkeys::controlsKey(controlActions()[std::size_t(action)].name, device == BindingDevice::Pad);
}

namespace {

bool onDevice(const std::string& key, BindingDevice device) {
    return keynames::isPad(key) == (device == BindingDevice::Pad);
}

// The key list in the configuration that holds the action's keys; null when
// the configuration has no such button or axis.
std::vector<std::string>* keyList(InputConfig& config, int action) {
    const ControlAction& a = controlActions()[std::size_t(action)];
    // Sign 0 marks a button; otherwise the sign picks one direction of a shared axis, so MoveLeft
    // (-1) gets the negativeKeys of "Horizontal" and MoveRight its positiveKeys.
    if (a.sign == 0) {
        for (auto& b : config.buttons)
            if (b.name == a.input) return &b.keys;
        return nullptr;
    }
    for (auto& ax : config.axes)
        if (ax.name == a.input) return a.sign < 0 ? &ax.negativeKeys : &ax.positiveKeys;
    return nullptr;
}

const std::vector<std::string>* keyList(const InputConfig& config, int action) {
    return keyList(const_cast<InputConfig&>(config), action);
}

// Adds the button or axis an action needs when the configuration lacks it.
std::vector<std::string>& ensureKeyList(InputConfig& config, int action) {
    if (auto* list = keyList(config, action)) return *list;
    const ControlAction& a = controlActions()[std::size_t(action)];
    InputConfig builtIn = InputConfig::defaults();
    // The fight's pause shares Escape and Start with the menus' Cancel and
    // Submit, so it is bound here rather than in the input file.
    builtIn.buttons.push_back({"Pause", {"Escape", "pad_start"}});
    if (a.sign == 0) {
        // Starts empty and takes the built-in entry of the same name if there is one. The last
        // match wins, so the Pause pushed above beats one from the defaults.
        ButtonBinding b{a.input, {}};
        for (auto& d : builtIn.buttons)
            if (d.name == a.input) b = d;
        config.buttons.push_back(b);
    } else {
        AxisBinding ax{a.input, {}, {}, {}, false};
        for (auto& d : builtIn.axes)
            if (d.name == a.input) ax = d;
        // The axis goes in with both directions, so ensuring MoveUp also brings the keys of
        // MoveDown.
        config.axes.push_back(ax);
    }
    return *keyList(config, action);
}

InputConfig withAllActions() {
    InputConfig c = InputConfig::defaults();
    for (int i = 0; i < int(controlActions().size()); ++i) ensureKeyList(c, i);
    return c;
}

std::string labelOf(int action) { return controlActions()[std::size_t(action)].label; }

}  // namespace

std::vector<std::string> boundKeys(const InputConfig& config, int action, BindingDevice device) {
    std::vector<std::string> out;
    if (const auto* list = keyList(config, action))
        for (const auto& k : *list)
            if (onDevice(k, device)) out.push_back(k);
    return out;
}

// Keys of the wrong device and duplicates are dropped silently, and an empty `keys` unbinds the
// action on this device. New keys go behind the other device's: {"U", "pad_x"} with keyboard {"J"}
// becomes {"pad_x", "J"}.
void setBoundKeys(InputConfig& config, int action, BindingDevice device,
                  const std::vector<std::string>& keys) {
    auto& list = ensureKeyList(config, action);
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const std::string& k) { return onDevice(k, device); }),
        list.end());
    for (const auto& k : keys)
        if (onDevice(k, device) && std::find(list.begin(), list.end(), k) == list.end()) list.push_back(k);
}

// `action` matters for Escape and pad_start alone, which Pause may have. The function-key test
// needs a digit after the F, so "F11" is refused while the letter "F" stays free.
std::string reservedReason(const std::string& key, int action) {
    const bool pause = action == controlActionIndex("Pause");
    if (key == "Return") return "ENTER is kept for the menus";
    if (key == "Escape" && !pause) return "ESC is kept for the menus and the pause";
    if (key == "pad_back") return "BACK is kept for the menus";
    if (key == "pad_guide") return "GUIDE belongs to the system";
    if (key == "pad_start" && !pause) return "START is kept for the pause";
    if (key.size() >= 2 && key[0] == 'F' && std::all_of(key.begin() + 1, key.end(), ::isdigit))
        return key + " is kept for the game (full screen, screenshots)";
    return {};
}

// The checks come before the first write, so a refused key leaves the configuration untouched and
// `changed` false. An index out of range also leaves the message empty.
RebindResult rebind(InputConfig& config, int action, BindingDevice device, const std::string& key) {
    RebindResult r;
    const int count = int(controlActions().size());
    if (action < 0 || action >= count) return r;
    const std::string shown = keynames::label(key);
    if (!keynames::isKey(key)) {
        r.message = shown + " cannot be bound";
        return r;
    }
    if (!onDevice(key, device)) {
        r.message = device == BindingDevice::Pad ? "Press a pad button" : "Press a key";
        return r;
    }
    if (std::string why = reservedReason(key, action); !why.empty()) {
        r.message = why;
        return r;
    }
    const std::vector<std::string> old = boundKeys(config, action, device);
    // Pressing a bound key is a no-op just when it is the sole one. With "J" and "K" bound,
    // pressing "J" goes on and drops "K".
    if (old.size() == 1 && old[0] == key) {
        r.message = labelOf(action) + " stays on " + shown;
        return r;
    }
    int holder = -1;
    for (int i = 0; i < count && holder < 0; ++i) {
        if (i == action) continue;
        auto keys = boundKeys(config, i, device);
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) holder = i;
    }
    if (holder >= 0) {
        // The other action gives the key up and takes this action's old one.
        auto keys = boundKeys(config, holder, device);
        // Only the first old key is handed over; further ones are lost. The holder must be allowed
        // to have it: if Pause is on "Escape" and asks for Punch's "U", the swap is refused, since
        // Punch may not take "Escape".
        const std::string given = old.empty() ? std::string() : old.front();
        if (!given.empty() && !reservedReason(given, holder).empty()) {
            r.message = shown + " is on " + labelOf(holder) + ", which cannot take " + keynames::label(given);
            return r;
        }
        for (auto& k : keys)
            if (k == key) k = given;
        // Without an old key to give, the loop above blanked the entry; removing it here may leave
        // the holder with no key on this device.
        keys.erase(std::remove(keys.begin(), keys.end(), std::string()), keys.end());
        setBoundKeys(config, holder, device, keys);
        r.message = labelOf(action) + " is now " + shown + "; " + labelOf(holder) + " took " +
                    (given.empty() ? std::string("no key") : keynames::label(given));
    } else {
        r.message = labelOf(action) + " is now " + shown;
    }
    setBoundKeys(config, action, device, {key});
    r.changed = true;
    return r;
}

void resetBindings(InputConfig& config, const InputConfig& defaults) {
    for (int i = 0; i < int(controlActions().size()); ++i)
        for (auto device : {BindingDevice::Keyboard, BindingDevice::Pad}) {
            std::vector<std::string> keys = boundKeys(defaults, i, device);
            // An action the shipped file has not (the pause) goes back to its built-in keys.
            if (!keyList(defaults, i)) keys = boundKeys(withAllActions(), i, device);
            setBoundKeys(config, i, device, keys);
        }
}

void storeBindings(PrefStore& prefs, const InputConfig& config) {
    // All of them or none: a swap changes two actions at once.
    PrefStore::Batch batch;
    for (int i = 0; i < int(controlActions().size()); ++i)
        for (auto device : {BindingDevice::Keyboard, BindingDevice::Pad}) {
            std::string joined;
            for (const auto& k : boundKeys(config, i, device)) joined += (joined.empty() ? "" : " ") + k;
            // An action without keys is written too, as an empty string, so that keys stored for
            // it earlier do not come back.
            batch.setString(bindingPrefKey(i, device), joined);
        }
    prefs.commit(batch);
}

void applyStoredBindings(const PrefStore& prefs, InputConfig& config) {
    const int count = int(controlActions().size());
    for (int i = 0; i < count; ++i) ensureKeyList(config, i);
    for (auto device : {BindingDevice::Keyboard, BindingDevice::Pad}) {
        // The lists of all actions are gathered before any is written, so the clash check below
        // weighs the current keys of unsaved actions along with the stored ones.
        std::vector<std::vector<std::string>> wanted(static_cast<std::size_t>(count));
        bool any = false;
        for (int i = 0; i < count; ++i) {
            const std::string key = bindingPrefKey(i, device);
            if (!prefs.hasKey(key)) {
                wanted[std::size_t(i)] = boundKeys(config, i, device);
                continue;
            }
            any = true;
            std::istringstream words(prefs.getString(key));
            for (std::string w; words >> w;)
                if (keynames::isKey(w) && onDevice(w, device)) wanted[std::size_t(i)].push_back(w);
        }
        if (!any) continue;
        // A key claimed twice stays with the first action that names it.
        std::vector<std::string> taken;
        for (int i = 0; i < count; ++i) {
            auto& keys = wanted[std::size_t(i)];
            // If Punch and Kick both name "J", Kick loses it and may end up unbound. `taken` grows
            // after this filter, so an action's own keys do not count against it.
            keys.erase(std::remove_if(keys.begin(), keys.end(),
                                      [&](const std::string& k) {
                                          return std::find(taken.begin(), taken.end(), k) != taken.end();
                                      }),
                       keys.end());
            taken.insert(taken.end(), keys.begin(), keys.end());
            setBoundKeys(config, i, device, keys);
        }
    }
}

}  // namespace rh
