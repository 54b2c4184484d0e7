#pragma once
// The fighter's controls as the options show them: nine actions, each with
// its keyboard keys and its pad buttons, read from and written into the
// input configuration in force. Rebinding assigns one key to one action; a
// key another action has is swapped, a key the game keeps for itself is
// refused. The bindings live in the preference store ("Controls_<action>_Key"
// and "Controls_<action>_Pad", key names separated by spaces) and are laid
// over the input configuration at every launch.
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace rh {

class PrefStore;

enum class BindingDevice { Keyboard = 0, Pad = 1 };

struct ControlAction {
    const char* name;   // "Punch", "MoveLeft": the store's key part
    const char* label;  // "PUNCH", "MOVE LEFT": what the options show
    const char* input;  // the button, or the axis of a move
    int sign;           // a move: -1 or +1 along `input`; a button: 0
};

// Move up, down, left and right, punch, kick, block, dodge, pause.
const std::vector<ControlAction>& controlActions();
int controlActionIndex(const std::string& name);  // -1 when unknown

std::string bindingPrefKey(int action, BindingDevice device);

// The keys of an action on one device, in binding order.
std::vector<std::string> boundKeys(const InputConfig& config, int action, BindingDevice device);
// Replaces them (the other device's keys stay).
void setBoundKeys(InputConfig& config, int action, BindingDevice device,
                  const std::vector<std::string>& keys);

struct RebindResult {
    bool changed = false;
    std::string message;  // for the player: what happened, or why not
};
// `key` becomes the only key of `action` on its device. When another action
// has it, that action takes this action's old key in its place.
RebindResult rebind(InputConfig& config, int action, BindingDevice device, const std::string& key);
// Why the game keeps a key from the fighter's actions; empty when free.
std::string reservedReason(const std::string& key, int action);

// Every action's keys from `defaults` (the shipped configuration).
void resetBindings(InputConfig& config, const InputConfig& defaults);

void storeBindings(PrefStore& prefs, const InputConfig& config);
// Lays the stored bindings over `config`. Unknown key names and keys that
// would end on two actions are dropped; an action the configuration lacks
// (a Pause button) is added with the built-in default first.
void applyStoredBindings(const PrefStore& prefs, InputConfig& config);

}  // namespace rh
