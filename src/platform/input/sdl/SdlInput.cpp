/*
 * Feeds SDL events into Input as named keys and axis values, and hands mouse and touch events to
 * the pointer callback. The caller passes each event to handle, which also opens and closes pads
 * as SDL announces them; open pads are kept by joystick instance id. In devices-only mode that
 * bookkeeping goes on while nothing is passed to Input or the callback. Mappings can be added from
 * a file and from the environment, the environment being applied last.
 */
#include "platform/input/sdl/SdlInput.h"

#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace rh {

SdlInput::SdlInput(Input& input) : input_(input) {
    // The result is kept so that the destructor gives back the subsystem only if it was obtained.
    // A failure is only logged, and keyboard, mouse and touch still work.
    initialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!initialised_) logWarning(std::string("pads: SDL game controllers unavailable: ") + SDL_GetError());
    // Pads already plugged in arrive as "added" events with the first poll.
}

SdlInput::~SdlInput() {
    // Pads are closed while the controller subsystem is still up, so this comes before the quit
    // below.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int SdlInput::addPadMappings(const std::string& file, std::string& err) {
    const int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
    // The message is taken now, because the environment mappings added next make SDL calls that
    // could replace SDL's last error.
    if (added < 0) err = file + ": " + SDL_GetError();
    // SDL replaces a mapping when the same GUID is added again, so the later one wins. This runs
    // even when the file could not be read.
    addPadMappingsFromEnvironment();
    return added;
}

int SdlInput::addPadMappingsFromEnvironment() {
    const char* env = std::getenv("SDL_GAMECONTROLLERCONFIG");
    if (!env) return 0;
    int added = 0;
    std::istringstream lines(env);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        // SDL returns 1 for a new mapping, 0 for an updated one and -1 on failure, so the count
        // includes replaced mappings.
        if (SDL_GameControllerAddMapping(line.c_str()) >= 0)
            ++added;
        else
            logWarning("pads: SDL_GAMECONTROLLERCONFIG line not taken: " + std::string(SDL_GetError()));
    }
    return added;
}

// Takes a device index, which is only good for opening; from then on the pad is known by its
// instance id, which is what the removal event carries.
void SdlInput::openPad(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        logWarning(std::string("pads: cannot open pad: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.count(id)) {
        SDL_GameControllerClose(pad);  // SDL counts opens; keep one
        return;
    }
    pads_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    logInfo(std::string("pads: ") + (name ? name : "a pad") + " connected");
}

// An id that was never opened, or is already closed, is ignored.
void SdlInput::closePad(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    // Whatever the pads held is let go, and their sticks come to rest (a
    // removed pad reports nothing more).
    if (!devicesOnly_) input_.releasePadInput();
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    logInfo("pads: a pad was pulled out");
    if (devicesOnly_) return;
    // Down and up are sent together because no device will ever send the release; without the up
    // the key would stay held.
    input_.keyDown("pad_disconnect");
    input_.keyUp("pad_disconnect");
}

// Names are cached per key code. The returned pointer stays good because map entries do not move
// and a stored name is not changed afterwards.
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
        case SDLK_RETURN:
        // Both Enter keys share one name, so a binding cannot tell them apart.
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
            // The letter, digit and function key codes each run without gaps, so the offset gives
            // the name: SDLK_c is 2 past SDLK_a, giving "C".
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
    // Window events are still reported as not consumed here, but losing focus does not release
    // anything in this mode.
    if (devicesOnly_ && e.type != SDL_CONTROLLERDEVICEADDED && e.type != SDL_CONTROLLERDEVICEREMOVED)
        return e.type != SDL_WINDOWEVENT;
    switch (e.type) {
        case SDL_KEYDOWN:
            // A held key makes the system send repeated downs; passing them on would look like new
            // presses.
            if (!e.key.repeat) input_.keyDown(keyName(e.key.keysym.sym));
            return true;
        case SDL_KEYUP:
            input_.keyUp(keyName(e.key.keysym.sym));
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            openPad(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            closePad(e.cdevice.which);
            return true;
        case SDL_JOYDEVICEADDED:
            // A joystick SDL has no mapping for is no pad to the game: say how to give it one.
            if (!SDL_IsGameController(e.jdevice.which)) {
                char guid[64];
                SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(e.jdevice.which), guid, sizeof guid);
                const char* name = SDL_JoystickNameForIndex(e.jdevice.which);
                logWarning(std::string("pads: no mapping for \"") + (name ? name : "?") + "\" (GUID " + guid +
                           "); add one to SDL_GAMECONTROLLERCONFIG");
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            input_.keyDown(padButtonName(e.cbutton.button));
            return true;
        case SDL_CONTROLLERBUTTONUP:
            input_.keyUp(padButtonName(e.cbutton.button));
            return true;
        case SDL_CONTROLLERAXISMOTION:
            // Raw values run from -32768 to 32767, so full right is exactly 1 and full left can
            // fall a hair below -1.
            input_.setRawAxis(padAxisName(e.caxis.axis), float(e.caxis.value) / 32767.0f);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a touch as mouse events. Those are dropped, since the finger
            // events below already deliver the touch and it would arrive twice.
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
            // A finger not seen before gets a new entry holding 0, which is the mouse's id and so
            // marks that no id has been given yet. Ids count up and are not reused: the first
            // touch is 1, and a touch after it is lifted is 2.
            int& id = fingers_[e.tfinger.fingerId];
            if (id == 0) id = nextFinger_++;
            PointerEvent p;
            p.id = id;
            // SDL gives touch positions as fractions of the window, so x = 0.5 in a window 1280
            // wide becomes 640.
            p.position = {e.tfinger.x * float(windowSize.x), e.tfinger.y * float(windowSize.y)};
            p.kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                     : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                              : PointerEvent::Kind::Move;
            if (pointer_) pointer_(p);
            // Forgotten only after the Up event has gone out with its id; the next touch then
            // starts afresh even if SDL reuses the finger id.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            return true;
        }
        case SDL_WINDOWEVENT:
            // Keys let go while another window has the focus send no key-up here, so they would
            // otherwise stay held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.releaseAll();
            return false;
        default:
            return false;
    }
}

}  // namespace rh
