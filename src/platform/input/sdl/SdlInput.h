#pragma once
// Turns SDL keyboard, game-pad, mouse and touch events into the engine's
// input: keys by name ("Left", "J", "Space", "Escape"), pad buttons and
// sticks ("pad_a", "pad_leftx"), and pointer events for the UI.
//
// Pads: any pad SDL has a mapping for works, plugged in before the game or
// in the middle of it. Mappings come from SDL's own list, from a file in
// SDL's community format (assets/settings/gamecontrollerdb.txt) and from
// the SDL_GAMECONTROLLERCONFIG environment variable, which wins. A pad
// pulled out releases what it held and presses "pad_disconnect" for one
// frame (the fight pauses on it).
#include <SDL.h>

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>

namespace rh {

class Input;

struct PointerEvent {
    enum class Kind { Down, Move, Up } kind = Kind::Down;
    int id = 0;             // 0: the mouse; touches get 1 and up
    glm::vec2 position{0};  // window pixels, origin top left
};

class SdlInput {
public:
    explicit SdlInput(Input& input);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Adds the mappings of a file in SDL's gamecontrollerdb.txt format, then
    // those of SDL_GAMECONTROLLERCONFIG again, so the player's own win.
    // Returns how many the file added; -1 with `err` set when it cannot be read.
    static int addPadMappings(const std::string& file, std::string& err);
    static int addPadMappingsFromEnvironment();
    // While on, pads are still opened and closed as they come and go, and
    // nothing reaches the game's input (a replay plays its own).
    void setDevicesOnly(bool on) { devicesOnly_ = on; }
    // Pads open now.
    int padCount() const { return int(pads_.size()); }

    // Returns true when the event was input (consumed).
    bool handle(const SDL_Event& e, glm::ivec2 windowSize);
    void onPointer(std::function<void(const PointerEvent&)> fn) { pointer_ = std::move(fn); }

    static const char* keyName(SDL_Keycode key);

private:
    Input& input_;
    std::function<void(const PointerEvent&)> pointer_;
    void openPad(int deviceIndex);
    void closePad(SDL_JoystickID id);

    bool initialised_ = false;
    bool devicesOnly_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;
};

}  // namespace rh
