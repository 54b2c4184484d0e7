#pragma once
// Named axes ("Horizontal", "Vertical"), named buttons ("Punch", "Kick",
// "Block", "Dodge") and plain keys ("Escape"), each with went-down / held /
// went-up per frame. Backends (SDL keyboard and pads, scripted input) feed
// raw key and axis events; the engine turns them into per-frame state.
//
// Went-down flags read inside a physics step are latched: a press made in a
// frame that ran no physics step is still seen by the next physics step, so
// no press is lost between physics steps at high frame rates.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace rh {

struct AxisBinding {
    std::string name;
    std::vector<std::string> negativeKeys, positiveKeys;
    std::vector<std::string> padAxes;  // raw axis names, -1..1, e.g. "pad_leftx"
    bool invertPad = false;
    bool operator==(const AxisBinding&) const = default;
};

struct ButtonBinding {
    std::string name;
    std::vector<std::string> keys;  // keyboard keys and pad buttons ("J", "pad_x")
    bool operator==(const ButtonBinding&) const = default;
};

struct InputConfig {
    std::vector<AxisBinding> axes;
    std::vector<ButtonBinding> buttons;
    float deadZone = 0.2f;
    bool operator==(const InputConfig&) const = default;
    static InputConfig defaults();
    // Reads assets/settings/input.json-style data; false with a message.
    static bool load(const std::string& path, InputConfig& out, std::string& err);
};

class Input {
public:
    Input();
    void configure(InputConfig config);
    // The configuration as shipped (input.json or the built-in one): what
    // "reset to defaults" goes back to. Also puts it in force.
    void configureShipped(InputConfig config);
    const InputConfig& shippedConfig() const { return shipped_; }

    // Raw events from backends (key names as in the config; a button's own
    // name also works as a key, which is what scripted input uses).
    void keyDown(const std::string& key);
    void keyUp(const std::string& key);
    void setRawAxis(const std::string& axis, float value);  // pad sticks, scripted axes
    void releaseAll();
    // Lets go of every pad button ("pad_...") and rests every pad stick.
    void releasePadInput();

    // Which kind of device the player touched last: a pad button or a stick
    // pushed past the dead zone, or a keyboard key (on-screen hints follow it).
    bool lastUsedPad() const { return lastUsedPad_; }
    // Keys that went down this frame, in name order (rebinding listens here).
    const std::set<std::string>& keysDownThisFrame() const { return down_; }
    // What is held and pending at one moment: a replay starts from it.
    struct Snapshot {
        std::set<std::string> held, pendingDown, pendingUp;
        std::map<std::string, float> rawAxes;
    };
    Snapshot snapshot() const { return {held_, pendingDown_, pendingUp_, rawAxes_}; }
    // Puts that moment back: nothing else held, nothing else pending.
    void restore(const Snapshot& s);

    // Bindings now in force (the options change them while the game runs).
    const InputConfig& config() const { return config_; }

    // Hears every raw event above as it arrives, from any backend (a
    // recording of what the run received). Null stops it.
    struct RawEvent {
        enum class Kind { Down, Up, Axis } kind;
        const std::string& name;
        float value;
    };
    void setRawListener(std::function<void(const RawEvent&)> listener) { listener_ = std::move(listener); }

    // Engine: once per frame before any component runs, and after the
    // frame's physics steps.
    void beginFrame();
    void endPhysicsSteps(int stepsRun);
    void setInPhysicsStep(bool on) { inPhysics_ = on; }

    float getAxis(const std::string& name) const;
    bool getButton(const std::string& name) const;
    bool getButtonDown(const std::string& name) const;
    bool getButtonUp(const std::string& name) const;
    bool getKey(const std::string& key) const;
    bool getKeyDown(const std::string& key) const;
    bool getKeyUp(const std::string& key) const;

    // While blocked (a full-screen overlay such as an ad owns the input),
    // every read above sees no key held, pressed or released and every axis
    // at 0; presses made meanwhile are lost to the game. The overlay reads
    // its own keys with rawKeyDown.
    void setBlocked(bool on);
    bool blocked() const { return blocked_; }
    bool rawKeyDown(const std::string& key) const { return down_.count(key) > 0; }
    // The overlay used this frame's press of the key: nobody else sees it go down.
    void takeKeyDown(const std::string& key) {
        down_.erase(key);
        latchedDown_.erase(key);
    }

private:
    std::function<void(const RawEvent&)> listener_;
    bool keyHeld(const std::string& key) const { return held_.count(key) > 0; }
    const ButtonBinding* binding(const std::string& name) const;

    InputConfig config_;
    InputConfig shipped_;
    std::set<std::string> held_;
    std::set<std::string> pendingDown_, pendingUp_;  // since the last beginFrame
    std::set<std::string> down_, up_;                // this frame (keys)
    std::set<std::string> latchedDown_;              // keys, until a physics step has seen them
    std::map<std::string, float> rawAxes_;
    bool inPhysics_ = false;
    bool blocked_ = false;
    bool lastUsedPad_ = false;
};

}  // namespace rh
