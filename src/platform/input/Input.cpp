/*
 * Turns key and pad events into the held, pressed and released state that game code queries by
 * action or key name, and reads the bindings between them from JSON. Events change held_ at once
 * but queue presses and releases in pending sets, which beginFrame turns into the current frame's
 * sets. Presses are also latched for physics steps until endPhysicsSteps reports that one ran.
 * Queries go through config_ and read as idle while input is blocked.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/DataFields.h"
#include "platform/core/JsonFile.h"
#include "platform/input/KeyNames.h"

namespace rh {

// load() takes its list of required actions from here, so an action added here makes a bindings
// file without it fail to load.
InputConfig InputConfig::defaults() {
    InputConfig c;
    c.axes = {
        {"Horizontal", {"Left", "A"}, {"Right", "D"}, {"pad_leftx"}, false},
        {"Vertical", {"Down", "S"}, {"Up", "W"}, {"pad_lefty"}, true},
    };
    c.buttons = {
        {"Punch", {"J", "pad_x"}},
        {"Kick", {"K", "pad_a"}},
        {"Block", {"L", "pad_rightshoulder"}},
        {"Dodge", {"Space", "pad_b"}},
        {"Submit", {"Return", "pad_start"}},
        {"Cancel", {"Escape", "pad_back"}},
    };
    return c;
}

namespace {

constexpr std::size_t kMaxBindings = 64;  // actions, and names bound to one action

// An array of names, each a key (or a pad axis) and each bound once in the
// whole file: `owners` maps every name seen so far to its action.
bool readNames(DataFields& f, const nlohmann::json& action, const char* key, bool padAxes,
               const std::string& actionName, std::map<std::string, std::string>& owners,
               std::vector<std::string>& out) {
    auto it = action.find(key);
    // A missing list is accepted and leaves `out` empty; load() then decides whether the action
    // has enough bindings.
    if (it == action.end()) return true;
    if (!it->is_array() || it->size() > kMaxBindings)
        return f.fail(key, "expected an array of at most " + std::to_string(kMaxBindings) + " names, got " +
                               quoteJson(*it));
    for (const auto& n : *it) {
        if (!n.is_string()) return f.fail(key, "expected a name, got " + quoteJson(n));
        const std::string& name = n.get_ref<const std::string&>();
        if (padAxes ? !keynames::isPadAxis(name) : !keynames::isKey(name))
            return f.fail(
                key, quotePrefix(name) + (padAxes ? " is not a pad axis" : " is not a key or pad button"));
        // emplace keeps an existing entry, so a clash can name the first owner: with "J" under
        // Punch, a later "J" under Kick is refused as bound to Punch. A name repeated within one
        // action fails the same way.
        auto [owner, fresh] = owners.emplace(name, actionName);
        if (!fresh)
            return f.fail(key, quotePrefix(name) + " is bound to " + quotePrefix(owner->second) + " already");
        out.push_back(name);
    }
    return true;
}

// Which of the game's actions the entry names; each once, and only those.
bool readActionName(DataFields& f, const nlohmann::json& action, const std::vector<std::string>& known,
                    std::set<std::string>& seen, std::string& out) {
    if (!f.required("name") || !f.text("name", out)) return false;
    if (std::find(known.begin(), known.end(), out) == known.end()) {
        std::string list;
        for (auto& k : known) list += (list.empty() ? "" : ", ") + k;
        return f.fail("name", quotePrefix(out) + " is not one of the game's actions (" + list + ")");
    }
    (void)action;
    if (!seen.insert(out).second) return f.fail("name", quotePrefix(out) + " is listed twice");
    return true;
}

}  // namespace

// Every action of the defaults must be there, bound to something, and no
// key may trigger two actions: a file that binds no key to Punch, or Punch
// and Kick to one key, would leave the player unable to fight.
bool InputConfig::load(const std::string& path, InputConfig& out, std::string& err) {
    nlohmann::json j;
    if (!readBoundedJsonFile(path, j, err)) return false;
    const InputConfig defaults = InputConfig::defaults();
    std::vector<std::string> axisNames, buttonNames;
    for (auto& a : defaults.axes) axisNames.push_back(a.name);
    for (auto& b : defaults.buttons) buttonNames.push_back(b.name);

    // The result is built in a local and moved to `out` at the very end, so a refused file leaves
    // the caller's config as it was.
    InputConfig c;
    DataFields top(path, j, err);
    if (!top.isObject("an object of input bindings") || !top.onlyKnown({"dead_zone", "axes", "buttons"}) ||
        !top.number("dead_zone", c.deadZone, 0.0, 0.95) || !top.required("axes") || !top.required("buttons"))
        return false;
    for (const char* list : {"axes", "buttons"})
        if (!j[list].is_array() || j[list].size() > kMaxBindings)
            return top.fail(list, "expected an array of at most " + std::to_string(kMaxBindings) +
                                      " actions, got " + quoteJson(j[list]));

    // Both maps span the axes and the buttons, so a key that steers an axis cannot also trigger a
    // button.
    std::map<std::string, std::string> owners;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < j["axes"].size(); ++i) {
        const auto& a = j["axes"][i];
        DataFields f(path, a, err, "axes[" + std::to_string(i) + "]");
        AxisBinding b;
        if (!f.onlyKnown({"name", "negative", "positive", "pad_axes", "invert_pad"}) ||
            !readActionName(f, a, axisNames, seen, b.name) ||
            !readNames(f, a, "negative", false, b.name, owners, b.negativeKeys) ||
            !readNames(f, a, "positive", false, b.name, owners, b.positiveKeys) ||
            !readNames(f, a, "pad_axes", true, b.name, owners, b.padAxes) ||
            !f.boolean("invert_pad", b.invertPad))
            return false;
        // With no pad axis, "negative": ["A"] alone is refused because the axis could move one way
        // only; adding "pad_leftx" makes the same entry valid.
        if ((b.negativeKeys.empty() || b.positiveKeys.empty()) && b.padAxes.empty())
            return f.fail(
                "name", quotePrefix(b.name) + " needs keys both ways (negative and positive) or a pad axis");
        c.axes.push_back(std::move(b));
    }
    for (std::size_t i = 0; i < j["buttons"].size(); ++i) {
        const auto& a = j["buttons"][i];
        DataFields f(path, a, err, "buttons[" + std::to_string(i) + "]");
        ButtonBinding b;
        if (!f.onlyKnown({"name", "keys"}) || !readActionName(f, a, buttonNames, seen, b.name) ||
            !readNames(f, a, "keys", false, b.name, owners, b.keys))
            return false;
        if (b.keys.empty()) return f.fail("keys", quotePrefix(b.name) + " is bound to no key");
        c.buttons.push_back(std::move(b));
    }
    // Unknown and repeated names were refused above, so what is left to catch is an action the
    // file omits.
    for (const auto* names : {&axisNames, &buttonNames})
        for (const auto& n : *names)
            if (!seen.count(n))
                return top.fail(names == &axisNames ? "axes" : "buttons", quotePrefix(n) + " is not bound");
    out = std::move(c);
    return true;
}

// shipped_ is copied from config_, so config_ must be declared before it in the class.
Input::Input() : config_(InputConfig::defaults()), shipped_(config_) {}

void Input::configure(InputConfig config) { config_ = std::move(config); }

void Input::configureShipped(InputConfig config) {
    // Copy first, then move: the other way round shipped_ would get a moved-from config.
    shipped_ = config;
    config_ = std::move(config);
}

void Input::keyDown(const std::string& key) {
    if (listener_) listener_({RawEvent::Kind::Down, key, 0.0f});
    if (key != "pad_disconnect") lastUsedPad_ = keynames::isPad(key);
    // A repeated down event for a key already held adds no second press.
    if (held_.insert(key).second) pendingDown_.insert(key);
}

void Input::keyUp(const std::string& key) {
    if (listener_) listener_({RawEvent::Kind::Up, key, 0.0f});
    // An up event for a key that is not held is ignored here. A key pressed and released between
    // two beginFrame calls sits in both pending sets, so the next frame reports it down and up
    // though it is no longer held.
    if (held_.erase(key)) pendingUp_.insert(key);
}

void Input::setRawAxis(const std::string& axis, float value) {
    if (listener_) listener_({RawEvent::Kind::Axis, axis, value});
    rawAxes_[axis] = value;
    // Small stick drift must not switch the last used device: with a dead zone of 0.1, a value of
    // 0.15 is stored but does not count as use, as the threshold stays at 0.2.
    if (std::fabs(value) >= std::max(config_.deadZone, 0.2f)) lastUsedPad_ = keynames::isPad(axis);
}

void Input::restore(const Snapshot& s) {
    held_ = s.held;
    pendingDown_ = s.pendingDown;
    pendingUp_ = s.pendingUp;
    rawAxes_ = s.rawAxes;
    // The current frame's sets are emptied, so restored pending presses show up only after the
    // next beginFrame.
    down_.clear();
    up_.clear();
    latchedDown_.clear();
}

void Input::releasePadInput() {
    // Names are copied out first because keyUp erases from held_, which would invalidate the loop
    // over it. Going through keyUp and setRawAxis also tells the listener of each change.
    std::vector<std::string> pads;
    for (auto& k : held_)
        if (keynames::isPad(k)) pads.push_back(k);
    for (auto& k : pads) keyUp(k);
    std::vector<std::string> sticks;
    for (auto& [name, v] : rawAxes_)
        if (keynames::isPad(name) && v != 0.0f) sticks.push_back(name);
    for (auto& a : sticks) setRawAxis(a, 0.0f);
}

void Input::releaseAll() {
    if (listener_)
        for (auto& k : held_) listener_({RawEvent::Kind::Up, k, 0.0f});
    // Must run before held_ is cleared, so that the next frame reports these keys as released.
    for (auto& k : held_) pendingUp_.insert(k);
    held_.clear();
    rawAxes_.clear();
}

void Input::beginFrame() {
    down_ = std::move(pendingDown_);
    up_ = std::move(pendingUp_);
    // A moved-from set has an unspecified state, so both are cleared before new events arrive.
    pendingDown_.clear();
    pendingUp_.clear();
    // Adds to the latch instead of replacing it: a press in a frame too short for a physics step
    // waits for a later frame that runs one.
    latchedDown_.insert(down_.begin(), down_.end());
}

void Input::endPhysicsSteps(int stepsRun) {
    // With three steps in a frame all three see the press, and it is dropped afterwards; with none
    // it is kept.
    if (stepsRun > 0) latchedDown_.clear();
}

// The pointer goes into config_.buttons, so it must not be kept across configure().
const ButtonBinding* Input::binding(const std::string& name) const {
    for (auto& b : config_.buttons)
        if (b.name == name) return &b;
    return nullptr;
}

void Input::setBlocked(bool on) {
    // Only queries are blocked. Events still update held_, so a key still down when the block ends
    // reads as held without a new press.
    blocked_ = on;
    // A press from before the block must not reach a physics step after it.
    if (on) latchedDown_.clear();
}

float Input::getAxis(const std::string& name) const {
    if (blocked_) return 0.0f;
    for (auto& a : config_.axes) {
        if (a.name != name) continue;
        float v = 0.0f;
        for (auto& k : a.negativeKeys)
            if (keyHeld(k)) v -= 1.0f;
        for (auto& k : a.positiveKeys)
            if (keyHeld(k)) v += 1.0f;
        // Left and A together give -2, clamped to -1; A and D together cancel to 0.
        v = std::clamp(v, -1.0f, 1.0f);
        for (auto& p : a.padAxes) {
            auto it = rawAxes_.find(p);
            if (it == rawAxes_.end() || std::fabs(it->second) < config_.deadZone) continue;
            float pv = a.invertPad ? -it->second : it->second;
            // The stronger input wins: with D held (1.0) a stick at 0.6 changes nothing, while
            // with no key held it gives 0.6.
            if (std::fabs(pv) > std::fabs(v)) v = pv;
        }
        // A scripted value set under the axis's own name wins.
        if (auto it = rawAxes_.find(name); it != rawAxes_.end()) v = it->second;
        return v;
    }
    return 0.0f;
}

bool Input::getButton(const std::string& name) const {
    if (blocked_) return false;
    // The name itself is tried as a key first, so a keyDown sent under an action's name works
    // without any binding.
    if (keyHeld(name)) return true;
    if (auto* b = binding(name))
        for (auto& k : b->keys)
            if (keyHeld(k)) return true;
    return false;
}

bool Input::getButtonDown(const std::string& name) const {
    if (blocked_) return false;
    // A physics step reads the latch because down_ holds the current frame's presses alone and
    // would miss one from an earlier frame without steps.
    const auto& set = inPhysics_ ? latchedDown_ : down_;
    if (set.count(name)) return true;
    if (auto* b = binding(name))
        for (auto& k : b->keys)
            if (set.count(k)) return true;
    return false;
}

bool Input::getButtonUp(const std::string& name) const {
    if (blocked_) return false;
    // Releases are not latched: up_ is replaced at each beginFrame, so a physics step sees only
    // those of its own frame.
    if (up_.count(name)) return true;
    if (auto* b = binding(name))
        for (auto& k : b->keys)
            if (up_.count(k)) return true;
    return false;
}

// The key queries take raw key names and skip the bindings, but obey the block and the physics
// latch like the button queries.
bool Input::getKey(const std::string& key) const { return !blocked_ && keyHeld(key); }
bool Input::getKeyDown(const std::string& key) const {
    return !blocked_ && (inPhysics_ ? latchedDown_ : down_).count(key) > 0;
}
bool Input::getKeyUp(const std::string& key) const { return !blocked_ && up_.count(key) > 0; }

}  // namespace rh
