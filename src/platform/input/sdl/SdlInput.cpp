/*
 * Translates SDL events into calls on the shared Input and into pointer callbacks. Keys and pad
 * buttons become named key events, stick motion sets raw axes, and mouse and touch go to pointer_
 * if one is set. pads_ keeps a controller open from its added event until its removed event or the
 * destructor, and fingers_ remembers a touch's id while the finger is down. The names built here
 * must be spelled as in the input config, since bindings are matched by text.
 */
#include "platform/input/sdl/SdlInput.h"

#include <string>

#include "platform/input/Input.h"

namespace rh {

SdlInput::~SdlInput() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

// Names are kept in a static map so that the returned pointer outlives the call; adding further
// entries to a std::map does not move existing ones.
const char* SdlInput::keyName(SDL_Keycode key) {
    static std::map<SDL_Keycode, std::string> names;
    if (auto it = names.find(key); it != names.end()) return it->second.c_str();
    std::string n;
    switch (key) {
        case SDLK_LEFT:
            n = "Left";
            break;
        case SDLK_RIGHT:
            n = "Right";
            break;
        case SDLK_UP:
            n = "Up";
            break;
        case SDLK_DOWN:
            n = "Down";
            break;
        case SDLK_SPACE:
            n = "Space";
            break;
        case SDLK_ESCAPE:
            n = "Escape";
            break;
        // Both Enter keys share a name, so one "Return" binding covers the keypad as well.
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            n = "Return";
            break;
        case SDLK_TAB:
            n = "Tab";
            break;
        case SDLK_BACKSPACE:
            n = "Backspace";
            break;
        default:
            // These ranges are contiguous in SDL, so an offset is enough: SDLK_j is 9 past SDLK_a
            // and gives 'A' + 9, "J"; SDLK_F3 is 2 past SDLK_F1 and gives "F3".
            if (key >= SDLK_a && key <= SDLK_z)
                n = std::string(1, char('A' + (key - SDLK_a)));
            else if (key >= SDLK_0 && key <= SDLK_9)
                n = std::string(1, char('0' + (key - SDLK_0)));
            else if (key >= SDLK_F1 && key <= SDLK_F12)
                n = std::string("F").append(std::to_string(1 + key - SDLK_F1));
            else
                n = SDL_GetKeyName(key);
    }
    return (names[key] = n).c_str();
}

namespace {
// The prefix keeps pad button "a" apart from a keyboard key. SDL returns null for a button it has
// no name for, which must not reach std::string.
std::string padButtonName(Uint8 b) {
    const char* s = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(b));
    return std::string("pad_") + (s ? s : "unknown");
}
std::string padAxisName(Uint8 a) {
    const char* s = SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(a));
    return std::string("pad_") + (s ? s : "unknown");
}
}  // namespace

bool SdlInput::handle(const SDL_Event& e, glm::ivec2 windowSize) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // Auto-repeats are dropped here, before Input, so its raw listener does not record
            // them either.
            if (!e.key.repeat) input_.keyDown(keyName(e.key.keysym.sym));
            return true;
        case SDL_KEYUP:
            input_.keyUp(keyName(e.key.keysym.sym));
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // In this event `which` is a device index, but in the removed event it is an instance
            // id, so the map is keyed by the instance id.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            input_.keyDown(padButtonName(e.cbutton.button));
            return true;
        case SDL_CONTROLLERBUTTONUP:
            input_.keyUp(padButtonName(e.cbutton.button));
            return true;
        case SDL_CONTROLLERAXISMOTION:
            // Scales by the positive maximum: 32767 gives 1 and 16384 about 0.5.
            input_.setRawAxis(padAxisName(e.caxis.axis), float(e.caxis.value) / 32767.0f);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also makes mouse events out of touches. They are consumed unreported, because
            // the finger cases below already deliver them and the UI would get each touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            if (pointer_)
                pointer_({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                          0,
                          {float(e.button.x), float(e.button.y)}});
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && pointer_)
                pointer_({PointerEvent::Kind::Move, 0, {float(e.motion.x), float(e.motion.y)}});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A new finger starts at 0, which can mark "no id yet" because 0 belongs to the mouse.
            // The first finger gets 1, the second 2, and the next touch 3 even after both are
            // lifted.
            int& id = fingers_[e.tfinger.fingerId];
            if (id == 0) id = nextFinger_++;
            PointerEvent p;
            p.id = id;
            // SDL gives touch positions as fractions of the window: x 0.5 in a window 1280 wide
            // becomes 640.
            p.position = {e.tfinger.x * float(windowSize.x), e.tfinger.y * float(windowSize.y)};
            p.kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                     : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                              : PointerEvent::Kind::Move;
            if (pointer_) pointer_(p);
            // Forgetting the finger makes a later touch get a fresh id even if SDL uses the same
            // fingerId again.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            return true;
        }
        case SDL_WINDOWEVENT:
            // Key releases may go to another window from now on, so held keys would stay stuck.
            // The event still returns false, leaving it for other handlers.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.releaseAll();
            return false;
        default:
            return false;
    }
}

}  // namespace rh
