/*
 * Routes pointer input and navigation keys to the UI controls. A pointerDown finds the topmost
 * handler and records a Press for that pointer id; later moves and the release go to the recorded
 * control and relay, wherever the pointer is by then. Focus and hover are each held by one control
 * at a time, and update() drops focus and presses whose objects are gone or switched off before it
 * reads the keys. The layout is brought up to date before each hit test, so that it sees current
 * positions.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/PointerEventRelay.h"

namespace rh::ui {

RH_DEFINE_COMPONENT(EventSystem)

void EventSystem::describe(TypeBuilder<EventSystem>& t) {
    t.field("firstSelected", &EventSystem::firstSelected)
        .field("sendNavigationEvents", &EventSystem::sendNavigationEvents);
}

EventSystem* EventSystem::current(const Engine& engine) { return engine.findObjectOfType<EventSystem>(); }

EventSystem& EventSystem::ensure(Engine& engine) {
    if (auto* es = current(engine)) return *es;
    return *engine.createObject("EventSystem")->addComponent<EventSystem>();
}

// ---------------------------------------------------------------- focus

Selectable* EventSystem::focusedControl() const {
    // focus_ may still hold a control that was switched off since the last update(); callers see
    // that as no focus.
    Selectable* s = focus_.get();
    return s && s->isActiveAndEnabled() ? s : nullptr;
}

GameObject* EventSystem::focused() const {
    Selectable* s = focusedControl();
    return s ? &s->gameObject() : nullptr;
}

// The old control is told before the new one. Setting the same control again still calls
// setFocused, which is how the visible flag changes on a control that already has the focus.
void EventSystem::setFocus(Selectable* s, bool visible) {
    if (Selectable* old = focus_.get(); old && old != s) old->setFocused(false, false);
    focus_ = s;
    if (s) s->setFocused(true, visible);
}

void EventSystem::setFocused(GameObject* o) {
    Selectable* s = o ? o->getComponent<Selectable>() : nullptr;
    setFocus(s && s->focusable() ? s : nullptr, true);
}

void EventSystem::setHover(Selectable* s) {
    if (Selectable* old = hover_.get(); old && old != s) old->setHovered(false);
    hover_ = s;
    if (s) s->setHovered(true);
}

// ---------------------------------------------------------------- pointers

EventSystem::Press* EventSystem::pressOf(int id) {
    for (auto& p : presses_)
        if (p.id == id) return &p;
    return nullptr;
}

const EventSystem::Press* EventSystem::pressOf(int id) const {
    for (auto& p : presses_)
        if (p.id == id) return &p;
    return nullptr;
}

GameObject* EventSystem::pressTarget(int id) const {
    const Press* p = pressOf(id);
    return p && pressAlive(*p) ? p->object.get() : nullptr;
}

// Returns null over a handler that is no control but still reports the handler, so pointerDown can
// tell a bare relay from empty space.
Selectable* EventSystem::controlUnder(glm::vec2 screen, GameObject** handler) {
    GameObject* h = pointerHandlerFor(raycastTopmost(collectUiNodes(engine()), screen));
    if (handler) *handler = h;
    return h ? h->getComponent<Selectable>() : nullptr;
}

void EventSystem::pointerDown(int id, float x, float y) {
    if (!isActiveAndEnabled()) return;
    layoutNow(engine());
    glm::vec2 at(x, y);
    // A second press with the same id means that the release was missed. Ending the old press
    // first keeps at most one entry per id, which pressOf relies on.
    if (Press* stale = pressOf(id)) pointerUp(id, stale->last.x, stale->last.y);

    GameObject* handler = nullptr;
    Selectable* control = controlUnder(at, &handler);
    if (id == kMousePointerId) setHover(control);
    if (!handler) {
        setFocus(nullptr, false);
        return;
    }
    Press p;
    p.id = id;
    p.object = handler;
    p.pressPosition = p.last = at;
    if (control && control->isInteractable() && control->focusable()) {
        p.control = control;
        control->setPressed(true, true);
        setFocus(control, false);
    } else {
        setFocus(nullptr, false);
    }
    auto* relay = handler->getComponent<PointerEventRelay>();
    if (relay && relay->isActiveAndEnabled()) p.relay = relay;
    if (!p.control && !p.relay) return;  // a control that is switched off swallows the press
    // Stored before the handlers run, so that they already find the press. The calls below use the
    // local p, as a handler may change presses_.
    presses_.push_back(p);

    PointerEvent e{id, at, at, {0, 0}};
    if (Selectable* c = p.control.get()) c->pointerDown(e);
    if (PointerEventRelay* r = p.relay.get()) r->pointerDown(e);
}

void EventSystem::pointerMove(int id, float x, float y) {
    if (!isActiveAndEnabled()) return;
    layoutNow(engine());
    glm::vec2 at(x, y);
    Press* p = pressOf(id);
    if (!p) {
        if (id == kMousePointerId) setHover(controlUnder(at));
        return;
    }
    // The delta is taken before `last` moves on: from (10,10) to (14,10) it is (4,0).
    PointerEvent e{id, at, p->pressPosition, at - p->last};
    p->last = at;
    // Copied because the calls below may change presses_ and leave p dangling.
    UiRef<Selectable> control = p->control;
    UiRef<PointerEventRelay> relay = p->relay;
    if (Selectable* c = control.get()) {
        bool inside = controlUnder(at) == c;
        c->setPressed(true, inside);
        // While a control is held, no other control gets the hover.
        if (id == kMousePointerId) setHover(inside ? c : nullptr);
        c->pointerDrag(e);
    }
    if (PointerEventRelay* r = relay.get()) r->drag(e);
}

void EventSystem::pointerUp(int id, float x, float y) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [id](const Press& p) { return p.id == id; });
    if (it == presses_.end()) return;
    // Copied and erased before any handler runs, so a handler that cancels presses cannot release
    // this one a second time.
    Press p = *it;
    presses_.erase(it);
    layoutNow(engine());
    glm::vec2 at(x, y);
    PointerEvent e{id, at, p.pressPosition, at - p.last};
    Selectable* under = controlUnder(at);
    if (Selectable* c = p.control.get()) {
        c->setPressed(false, false);
        // Counts as inside only if the release is over the same control and it is still
        // interactable.
        c->pointerUp(e, under == c && c->isInteractable());
    }
    if (PointerEventRelay* r = p.relay.get()) r->pointerUp(e);
    if (id == kMousePointerId) setHover(under);
}

// ---------------------------------------------------------------- navigation

void EventSystem::navigate(glm::ivec2 d) {
    Selectable* from = focusedControl();
    if (!from) {
        if (firstSelected) setFocused(firstSelected.get());
        return;
    }
    // A control may use the direction itself; only if it does not is a neighbour looked for.
    if (from->navigateWithin(d)) return;
    layoutNow(engine());
    if (Selectable* to = navigationTarget(collectUiNodes(engine()), *from, d))
        setFocus(to, true);
    else
        from->setFocused(true, true);  // the focus shows even where it cannot move
}

void EventSystem::submit() {
    if (Selectable* s = focusedControl(); s && s->isInteractable()) s->submit();
}

void EventSystem::update() {
    if (Selectable* s = focus_.get(); s && !s->isActiveAndEnabled()) setFocus(nullptr, false);
    // These presses end without a release event.
    presses_.erase(
        std::remove_if(presses_.begin(), presses_.end(), [this](const Press& p) { return !pressAlive(p); }),
        presses_.end());
    if (!sendNavigationEvents) return;
    Input& in = engine().input();
    auto down = [&](const char* key, const char* pad) { return in.getKeyDown(key) || in.getKeyDown(pad); };
    glm::ivec2 d{0, 0};
    // One direction per update, with Up first when several are pressed.
    if (down("Up", "pad_dpup"))
        d = {0, 1};
    else if (down("Down", "pad_dpdown"))
        d = {0, -1};
    else if (down("Left", "pad_dpleft"))
        d = {-1, 0};
    else if (down("Right", "pad_dpright"))
        d = {1, 0};
    if (d != glm::ivec2(0)) navigate(d);
    // Comes after navigate(), so it acts on the control that has the focus now. Several submit
    // keys in one frame submit once.
    if (in.getButtonDown("Submit") || in.getKeyDown("Return") || in.getKeyDown("pad_a")) submit();
}

// Controls get no pointerUp here, so a cancelled press does not reach them as a release.
void EventSystem::cancelPresses() {
    for (auto& p : presses_) {
        if (Selectable* c = p.control.get()) c->setPressed(false, false);
        // A drag handler (a joystick) hears the release where the pointer last was.
        if (PointerEventRelay* r = p.relay.get())
            r->pointerUp(PointerEvent{p.id, p.last, p.pressPosition, {0, 0}});
    }
    presses_.clear();
}

// Clears the presses, so a pointerUp that arrives later finds nothing and returns.
void EventSystem::onDisable() {
    for (auto& p : presses_)
        if (Selectable* c = p.control.get()) c->setPressed(false, false);
    presses_.clear();
    setHover(nullptr);
    if (Selectable* s = focus_.get()) s->setFocused(false, false);
    focus_ = {};
}

}  // namespace rh::ui
