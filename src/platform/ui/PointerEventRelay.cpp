/*
 * Passes a pointer's press, drag and release first to the handler components on the same object,
 * then to the matching event list. A count of held pointers, shared by press and release, switches
 * the pressed look on with the first pointer and off with the last.
 */
#include "platform/ui/PointerEventRelay.h"

#include <vector>

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"

namespace rh::ui {

RH_DEFINE_COMPONENT(PointerEventRelay)

void PointerEventRelay::describe(TypeBuilder<PointerEventRelay>& t) {
    t.field("onPointerDown", &PointerEventRelay::onPointerDown)
        .field("onDrag", &PointerEventRelay::onDrag)
        .field("onPointerUp", &PointerEventRelay::onPointerUp)
        .field("pressedScale", &PointerEventRelay::pressedScale)
        .field("pressedTint", &PointerEventRelay::pressedTint);
}

void PointerEventRelay::showPressed(bool pressed) {
    Image* image = getComponent<Image>();
    if (pressed) {
        // The rest look is read at press time and put back at release, so a scale or colour set in
        // between is lost.
        restScale_ = transform().localScale;
        transform().localScale = restScale_ * pressedScale;
        if (image) {
            restColor_ = image->color;
            image->color = restColor_ * pressedTint;
        }
    } else {
        transform().localScale = restScale_;
        if (image) image->color = restColor_;
    }
}

template <class F>
void PointerEventRelay::forward(F&& fn) {
    // A handler may add components; take the ones present now.
    std::vector<PointerHandler*> handlers;
    for (auto& c : gameObject().components())
        if (auto* h = componentAs<PointerHandler>(c.get()); h && c->isActiveAndEnabled())
            handlers.push_back(h);
    for (auto* h : handlers) fn(*h);
}

void PointerEventRelay::pointerDown(const PointerEvent& e) {
    if (++active_ == 1) showPressed(true);
    forward([&](PointerHandler& h) { h.onPointerDown(e); });
    onPointerDown.invoke();
}

void PointerEventRelay::drag(const PointerEvent& e) {
    forward([&](PointerHandler& h) { h.onDrag(e); });
    onDrag.invoke();
}

void PointerEventRelay::pointerUp(const PointerEvent& e) {
    // With two fingers down the count goes 2, 1, 0 and the look returns only at 0. A release with
    // no press counted leaves the count at 0 but is still forwarded.
    if (active_ > 0 && --active_ == 0) showPressed(false);
    forward([&](PointerHandler& h) { h.onPointerUp(e); });
    onPointerUp.invoke();
}

}  // namespace rh::ui
