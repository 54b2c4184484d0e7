#include "frontend/MenuPanel.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace rh::frontend {

RH_DEFINE_COMPONENT(MenuPanel)
RH_DEFINE_COMPONENT(LockedLook)

void MenuPanel::describe(TypeBuilder<MenuPanel>& t) {
    t.field("firstControl", &MenuPanel::firstControl);
    t.method("Show", &MenuPanel::Show).method("Hide", &MenuPanel::Hide);
}

void MenuPanel::onEnable() {
    if (!firstControl) return;
    if (auto* events = ui::EventSystem::current(engine())) {
        events->firstSelected = firstControl;
        // Keys and pads carry on from this screen's first control, unless
        // the focus already rests on a control that stays visible.
        if (!events->focused()) events->setFocused(firstControl.get());
    }
}

void LockedLook::describe(TypeBuilder<LockedLook>& t) {
    t.field("lockMark", &LockedLook::lockMark).field("openMark", &LockedLook::openMark);
}

void LockedLook::update() {
    auto* button = getComponent<ui::Button>();
    bool open = button && button->interactable;
    if (lockMark && lockMark->activeSelf() == open) lockMark->setActive(!open);
    if (openMark && openMark->activeSelf() != open) openMark->setActive(open);
}

}  // namespace rh::frontend
