/*
 * Gives a shown menu its UI focus back once nothing holds it. Each update first checks the panel
 * and the event system and returns early where it can, so firstControl's walk through the menu
 * runs only when a focus is really wanted.
 */
#include "controls/ControllerRefocus.h"

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"

namespace rh {

RH_DEFINE_COMPONENT(ControllerRefocus)

void ControllerRefocus::describe(TypeBuilder<ControllerRefocus>& t) {
    t.field("Menu", &ControllerRefocus::Menu);
}

namespace {

// The root counts as within itself, and a null object gives false, so an unset firstSelected falls
// through to the search.
bool within(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

bool usable(const GameObject* o) {
    auto* s = o ? o->getComponent<ui::Selectable>() : nullptr;
    return s && s->focusable() && s->isInteractable();
}

}  // namespace

GameObject* ControllerRefocus::firstControl() const {
    GameObject* menu = Menu.get();
    if (!menu) return nullptr;
    auto* events = ui::EventSystem::current(engine());
    if (events && within(events->firstSelected.get(), menu) && usable(events->firstSelected.get()))
        return events->firstSelected.get();
    // Depth first in child order: the order in which the screen is drawn.
    std::function<GameObject*(GameObject*)> first = [&](GameObject* o) -> GameObject* {
        // An inactive object ends its whole branch: nothing below it is looked at.
        if (!o->activeInHierarchy()) return nullptr;
        // A parent is tested before its children, so a usable panel wins over the controls inside
        // it.
        if (usable(o)) return o;
        for (GameObject* c : o->children())
            if (GameObject* f = first(c)) return f;
        return nullptr;
    };
    return first(menu);
}

void ControllerRefocus::update() {
    if (!Menu || !Menu->activeSelf()) return;
    auto* events = ui::EventSystem::current(engine());
    // Without navigation (a loading overlay holds the keys) a focus would only mislead.
    if (!events || events->focused() || !events->sendNavigationEvents) return;
    logInfo("Reselecting first input");
    events->setFocused(firstControl());
}

}  // namespace rh
