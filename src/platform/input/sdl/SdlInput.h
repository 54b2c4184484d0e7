#pragma once
// Turns SDL keyboard, game-pad, mouse and touch events into the engine's
// input: keys by name ("Left", "J", "Space", "Escape"), pad buttons and
// sticks ("pad_a", "pad_leftx"), and pointer events for the UI.
#include <SDL.h>

#include <functional>
#include <glm/glm.hpp>
#include <map>

namespace rh {

class Input;

struct PointerEvent {
    enum class Kind { Down, Move, Up } kind = Kind::Down;
    int id = 0;             // 0: the mouse; touches get 1 and up
    glm::vec2 position{0};  // window pixels, origin top left
};

class SdlInput {
public:
    explicit SdlInput(Input& input) : input_(input) {}
    ~SdlInput();

    // Returns true when the event was input (consumed).
    bool handle(const SDL_Event& e, glm::ivec2 windowSize);
    void onPointer(std::function<void(const PointerEvent&)> fn) { pointer_ = std::move(fn); }

    static const char* keyName(SDL_Keycode key);

private:
    Input& input_;
    std::function<void(const PointerEvent&)> pointer_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;
};

}  // namespace rh
