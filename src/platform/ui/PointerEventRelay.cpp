/*
 * Passes each pointer event to the object's PointerHandler components first, then to the matching
 * UiEvent, and counts the presses held.
 */
#include "platform/ui/PointerEventRelay.h"

#include <vector>

#include "platform/core/TypeBuilder.h"

namespace rh::ui {

RH_DEFINE_COMPONENT(PointerEventRelay)

void PointerEventRelay::describe(TypeBuilder<PointerEventRelay>& t) {
    t.field("onPointerDown", &PointerEventRelay::onPointerDown)
        .field("onDrag", &PointerEventRelay::onDrag)
        .field("onPointerUp", &PointerEventRelay::onPointerUp);
}

template <class F>
void PointerEventRelay::forward(F&& fn) {
    // A handler may add components; take the ones present now.
    std::vector<PointerHandler*> handlers;
    // The enabled check happens here, before the first call, so a handler disabled by an earlier
    // one still gets this event.
    for (auto& c : gameObject().components())
        if (auto* h = componentAs<PointerHandler>(c.get()); h && c->isActiveAndEnabled())
            handlers.push_back(h);
    for (auto* h : handlers) fn(*h);
}

void PointerEventRelay::pointerDown(const PointerEvent& e) {
    // Counted before forwarding, so handlers that read activePointers() already see this press.
    ++active_;
    forward([&](PointerHandler& h) { h.onPointerDown(e); });
    onPointerDown.invoke();
}

void PointerEventRelay::drag(const PointerEvent& e) {
    forward([&](PointerHandler& h) { h.onDrag(e); });
    onDrag.invoke();
}

void PointerEventRelay::pointerUp(const PointerEvent& e) {
    // A release with no counted press leaves the count at 0.
    if (active_ > 0) --active_;
    forward([&](PointerHandler& h) { h.onPointerUp(e); });
    onPointerUp.invoke();
}

}  // namespace rh::ui
