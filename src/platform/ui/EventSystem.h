#pragma once
// The UI's input side for a scene: the focused control (keyboard and pad
// navigation, Submit) and the routing of pointer presses, drags and
// releases. The window layer feeds pointer events as screen pixels with the
// origin at the bottom-left corner (y up; flip the window's y) in the pixel
// size given to UiSystem::setScreenSize.
//
// Routing: a press goes to the topmost element under the pointer (later
// siblings are on top) and from there to the nearest control in its
// ancestry; a press outside every element goes nowhere and clears the
// focus. Drags and the release of that pointer go to the control that took
// the press, wherever the pointer is. A button clicks when the release is
// over it. Each pointer id is routed on its own (multi-touch).
//
// Navigation, every frame while sendNavigationEvents: arrow keys and the
// d-pad ("Up", "Down", "Left", "Right", "pad_dpup", ...) move the focus
// between interactable buttons and sliders by their place on screen (a
// focused slider takes the moves along its own axis); the "Submit" button,
// "Return" or "pad_a" clicks the focused button. With nothing focused, a
// move focuses firstSelected.
#include <vector>

#include "platform/ui/PointerEvent.h"
#include "platform/ui/PointerEventRelay.h"
#include "platform/ui/Selectable.h"

namespace rh::ui {

class EventSystem : public UiComponent {
    RH_COMPONENT(EventSystem)
public:
    static void describe(TypeBuilder<EventSystem>& t);

    // The active event system of the loaded scenes, or null.
    static EventSystem* current(const Engine& engine);
    // The current one, or a new object "EventSystem" carrying one.
    static EventSystem& ensure(Engine& engine);

    ObjectRef firstSelected;  // the menu's first control
    bool sendNavigationEvents = true;

    // Null when nothing has the focus (or the focused control is hidden or gone).
    GameObject* focused() const;
    // `o` needs a Button or a Slider with a handle; null or any other object
    // clears the focus.
    void setFocused(GameObject* o);
    Selectable* focusedControl() const;

    void pointerDown(int pointerId, float x, float y);
    void pointerMove(int pointerId, float x, float y);
    void pointerUp(int pointerId, float x, float y);
    // Lets go of every press without a click (an overlay took the screen).
    void cancelPresses();
    // The object whose control took this pointer's current press, or null.
    GameObject* pressTarget(int pointerId) const;

    // direction: (1,0) right, (-1,0) left, (0,1) up, (0,-1) down.
    void navigate(glm::ivec2 direction);
    void submit();

    void update() override;
    void onDisable() override;

private:
    struct Press {
        int id = 0;
        UiRef<Selectable> control;
        UiRef<PointerEventRelay> relay;
        ObjectRef object;  // valid while control or relay is
        glm::vec2 pressPosition{0.0f};
        glm::vec2 last{0.0f};
    };
    Press* pressOf(int id);
    const Press* pressOf(int id) const;
    bool pressAlive(const Press& p) const { return p.control.get() || p.relay.get(); }
    Selectable* controlUnder(glm::vec2 screen, GameObject** handler = nullptr);
    void setFocus(Selectable* s, bool visible);
    void setHover(Selectable* s);

    std::vector<Press> presses_;
    UiRef<Selectable> focus_;
    UiRef<Selectable> hover_;
};

}  // namespace rh::ui
