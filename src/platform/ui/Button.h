#pragma once
// A push button: a press released over the button, or Submit while it has
// the focus, clicks it. onClick runs the scene's calls, then the listeners
// added by code.
#include <functional>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace rh::ui {

class Button : public Selectable {
    RH_COMPONENT(Button)
public:
    static void describe(TypeBuilder<Button>& t);

    UiEvent<> onClick;
    float pressedScale = 0.94f;  // drawn size while held down

    void addListener(std::function<void()> fn) { onClick.addListener(std::move(fn)); }
    void removeAllListeners() { onClick.removeAllListeners(); }
    // Clicks if interactable.
    void click();

    void pointerUp(const PointerEvent& e, bool inside) override;
    void submit() override { click(); }
};

}  // namespace rh::ui
