#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/input/KeyNames.h"

namespace rh {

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
        {"Pause", {"Escape", "pad_start"}},
        {"Submit", {"Return", "pad_start"}},
        {"Cancel", {"Escape", "pad_back"}},
    };
    return c;
}

bool InputConfig::load(const std::string& path, InputConfig& out, std::string& err) {
    std::ifstream in(path);
    if (!in) {
        err = path + ": cannot open";
        return false;
    }
    try {
        auto j = nlohmann::json::parse(in);
        InputConfig c;
        if (auto dz = j.find("dead_zone"); dz != j.end()) {
            // Read as a double first: a value beyond float range has no float.
            const double d = dz->is_number() ? dz->get<double>() : std::nan("");
            if (!(std::fabs(d) <= double(std::numeric_limits<float>::max())))
                throw std::runtime_error("dead_zone: expected a finite number");
            c.deadZone = float(d);
        }
        for (auto& a : j.at("axes")) {
            AxisBinding b;
            b.name = a.at("name").get<std::string>();
            b.negativeKeys = a.value("negative", std::vector<std::string>{});
            b.positiveKeys = a.value("positive", std::vector<std::string>{});
            b.padAxes = a.value("pad_axes", std::vector<std::string>{});
            b.invertPad = a.value("invert_pad", false);
            c.axes.push_back(std::move(b));
        }
        for (auto& a : j.at("buttons")) {
            ButtonBinding b;
            b.name = a.at("name").get<std::string>();
            b.keys = a.value("keys", std::vector<std::string>{});
            c.buttons.push_back(std::move(b));
        }
        out = std::move(c);
        return true;
    } catch (const std::exception& e) {
        err = path + ": " + e.what();
        return false;
    }
}

Input::Input() : config_(InputConfig::defaults()), shipped_(config_) {}

void Input::configure(InputConfig config) { config_ = std::move(config); }

void Input::configureShipped(InputConfig config) {
    shipped_ = config;
    config_ = std::move(config);
}

void Input::keyDown(const std::string& key) {
    if (listener_) listener_({RawEvent::Kind::Down, key, 0.0f});
    if (key != "pad_disconnect") lastUsedPad_ = isPadName(key);
    if (held_.insert(key).second) pendingDown_.insert(key);
}

void Input::keyUp(const std::string& key) {
    if (listener_) listener_({RawEvent::Kind::Up, key, 0.0f});
    if (held_.erase(key)) pendingUp_.insert(key);
}

void Input::setRawAxis(const std::string& axis, float value) {
    if (listener_) listener_({RawEvent::Kind::Axis, axis, value});
    rawAxes_[axis] = value;
    if (std::fabs(value) >= std::max(config_.deadZone, 0.2f)) lastUsedPad_ = isPadName(axis);
}

void Input::restore(const Snapshot& s) {
    held_ = s.held;
    pendingDown_ = s.pendingDown;
    pendingUp_ = s.pendingUp;
    rawAxes_ = s.rawAxes;
    down_.clear();
    up_.clear();
    latchedDown_.clear();
}

void Input::releasePadInput() {
    std::vector<std::string> pads;
    for (auto& k : held_)
        if (isPadName(k)) pads.push_back(k);
    for (auto& k : pads) keyUp(k);
    std::vector<std::string> sticks;
    for (auto& [name, v] : rawAxes_)
        if (isPadName(name) && v != 0.0f) sticks.push_back(name);
    for (auto& a : sticks) setRawAxis(a, 0.0f);
}

void Input::releaseAll() {
    if (listener_)
        for (auto& k : held_) listener_({RawEvent::Kind::Up, k, 0.0f});
    for (auto& k : held_) pendingUp_.insert(k);
    held_.clear();
    rawAxes_.clear();
}

void Input::beginFrame() {
    down_ = std::move(pendingDown_);
    up_ = std::move(pendingUp_);
    pendingDown_.clear();
    pendingUp_.clear();
    latchedDown_.insert(down_.begin(), down_.end());
}

void Input::endPhysicsSteps(int stepsRun) {
    if (stepsRun > 0) latchedDown_.clear();
}

const ButtonBinding* Input::binding(const std::string& name) const {
    for (auto& b : config_.buttons)
        if (b.name == name) return &b;
    return nullptr;
}

void Input::setBlocked(bool on) {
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
        v = std::clamp(v, -1.0f, 1.0f);
        for (auto& p : a.padAxes) {
            auto it = rawAxes_.find(p);
            if (it == rawAxes_.end() || std::fabs(it->second) < config_.deadZone) continue;
            float pv = a.invertPad ? -it->second : it->second;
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
    if (keyHeld(name)) return true;
    if (auto* b = binding(name))
        for (auto& k : b->keys)
            if (keyHeld(k)) return true;
    return false;
}

bool Input::getButtonDown(const std::string& name) const {
    if (blocked_) return false;
    const auto& set = inPhysics_ ? latchedDown_ : down_;
    if (set.count(name)) return true;
    if (auto* b = binding(name))
        for (auto& k : b->keys)
            if (set.count(k)) return true;
    return false;
}

bool Input::getButtonUp(const std::string& name) const {
    if (blocked_) return false;
    if (up_.count(name)) return true;
    if (auto* b = binding(name))
        for (auto& k : b->keys)
            if (up_.count(k)) return true;
    return false;
}

bool Input::getKey(const std::string& key) const { return !blocked_ && keyHeld(key); }
bool Input::getKeyDown(const std::string& key) const {
    return !blocked_ && (inPhysics_ ? latchedDown_ : down_).count(key) > 0;
}
bool Input::getKeyUp(const std::string& key) const { return !blocked_ && up_.count(key) > 0; }

}  // namespace rh
