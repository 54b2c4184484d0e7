/*
 * Keeps a value in a range and shows it through fill, trail and handle objects. Pointer and key
 * input go through setValue, which clamps, stores and then raises the event if the value changed.
 * onLayout turns the value into anchors or image cuts, while update moves only the trail. The
 * trail is kept as a fraction of the range, like normalizedValue, so the two compare directly.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"

namespace rh::ui {

RH_DEFINE_COMPONENT(Slider)

void Slider::describe(TypeBuilder<Slider>& t) {
    describeSelectable(t);
    t.field("minValue", &Slider::min_)
        .field("maxValue", &Slider::max_)
        .field("value", &Slider::value_)
        .field("hasHandle", &Slider::hasHandle)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("direction", &Slider::direction)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("trailRect", &Slider::trailRect)
        .field("fillByAmount", &Slider::fillByAmount)
        .field("trailColor", &Slider::trailColor)
        .field("trailDelay", &Slider::trailDelay)
        .field("trailSpeed", &Slider::trailSpeed)
        .field("trackColor", &Slider::trackColor)
        .field("fillColor", &Slider::fillColor)
        .field("cornerRadius", &Slider::cornerRadius)
        .field("onValueChanged", &Slider::onValueChanged)
        .method("SetValue", &Slider::setValue);
}

float Slider::clampValue(float v) const {
    float c = std::clamp(v, min_, max_);
    // The second clamp keeps rounding inside the range: with 0.5 to 2.7, a value of 2.7 rounds to
    // 3 and comes back to 2.
    if (wholeNumbers) c = std::clamp(std::round(c), std::ceil(min_), std::floor(max_));
    return c;
}

void Slider::setMinValue(float v) {
    min_ = v;
    // An end moved past the other takes it along; setValue then brings the value into the new
    // range and may raise the event.
    if (max_ < min_) max_ = min_;
    setValue(value_);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    if (min_ > max_) min_ = max_;
    setValue(value_);
}

void Slider::setValue(float v) {
    float c = clampValue(v);
    // Compared after clamping, so a drag beyond the end raises no further events.
    if (c == value_) return;
    value_ = c;
    onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) { value_ = clampValue(v); }

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::setNormalizedValue(float t) { setValue(min_ + std::clamp(t, 0.0f, 1.0f) * (max_ - min_)); }

namespace {

// Anchors that cover [0, t] of the slider along its direction.
void coverFraction(RectTransform& rt, SliderDirection dir, float from, float to) {
    switch (dir) {
        case SliderDirection::LeftToRight:
            rt.anchorMin = {from, 0};
            rt.anchorMax = {to, 1};
            break;
        case SliderDirection::RightToLeft:
            // A fraction of 0 to 0.3 becomes 0.7 to 1 here, so the fill grows from the right edge.
            rt.anchorMin = {1 - to, 0};
            rt.anchorMax = {1 - from, 1};
            break;
        case SliderDirection::BottomToTop:
            rt.anchorMin = {0, from};
            rt.anchorMax = {1, to};
            break;
        case SliderDirection::TopToBottom:
            rt.anchorMin = {0, 1 - to};
            rt.anchorMax = {1, 1 - from};
            break;
    }
}

RectTransform* rectOf(GameObject* o) { return o ? o->getComponent<RectTransform>() : nullptr; }

}  // namespace

void Slider::cutImage(GameObject* o, float t) const {
    Image* img = o ? o->getComponent<Image>() : nullptr;
    if (!img) return;
    img->fillMethod = horizontal() ? FillMethod::Horizontal : FillMethod::Vertical;
    img->fillOrigin = reversed() ? 1 : 0;
    img->setFillAmount(t);
}

void Slider::onLayout() {
    // wholeNumbers can change after the value was set, so the value is clamped again, without an
    // event.
    value_ = clampValue(value_);
    if (!trailStarted_) trail_ = normalizedValue();
    float t = normalizedValue();
    // A value raised since the last update would otherwise pass the trail.
    float trail = std::max(trail_, t);
    if (fillByAmount) {
        cutImage(fillRect.get(), t);
        cutImage(trailRect.get(), trail);
    } else {
        if (auto* fill = rectOf(fillRect.get())) coverFraction(*fill, direction, 0.0f, t);
        if (auto* tr = rectOf(trailRect.get())) coverFraction(*tr, direction, 0.0f, trail);
    }
    if (auto* handle = rectOf(handleRect.get())) coverFraction(*handle, direction, t, t);
}

void Slider::update() {
    float t = normalizedValue();
    float dt = engine().time().unscaledDeltaTime;
    // A rise takes the trail along at once and rearms the delay. After a drop from 1 to 0.6 the
    // defaults wait 0.45 seconds, then close the gap of 0.4 in 0.5 seconds; a second drop
    // meanwhile does not restart the wait.
    if (!trailStarted_ || t >= trail_) {
        trailStarted_ = true;
        trail_ = t;
        trailWait_ = trailDelay;
        return;
    }
    if (trailWait_ > 0.0f) {
        trailWait_ -= dt;
        return;
    }
    trail_ = std::max(t, trail_ - trailSpeed * dt);
}

float Slider::valueAt(glm::vec2 screen) const {
    // The track is the area the handle or fill moves in: its parent's
    // rectangle, else the slider's own.
    const RectTransform* area = nullptr;
    for (GameObject* o : {handleRect.get(), fillRect.get()})
        if (o && o->parent())
            if ((area = o->parent()->getComponent<RectTransform>())) break;
    if (!area) area = getComponent<RectTransform>();
    if (!area) return value_;
    const Rect& r = area->screenRect();
    // With a range of 10 to 20 and a track from 100 to 300, x = 250 gives 0.75 and so 17.5, or
    // 12.5 when reversed.
    float t = horizontal() ? (r.width() > 0 ? (screen.x - r.min.x) / r.width() : 0.0f)
                           : (r.height() > 0 ? (screen.y - r.min.y) / r.height() : 0.0f);
    if (reversed()) t = 1.0f - t;
    return min_ + std::clamp(t, 0.0f, 1.0f) * (max_ - min_);
}

void Slider::pointerDown(const PointerEvent& e) {
    if (draggable()) setValue(valueAt(e.position));
}

void Slider::pointerDrag(const PointerEvent& e) {
    if (draggable()) setValue(valueAt(e.position));
}

bool Slider::navigateWithin(glm::ivec2 d) {
    int along = horizontal() ? d.x : d.y;
    if (along == 0 || !draggable()) return false;
    if (reversed()) along = -along;
    float step = wholeNumbers ? 1.0f : (max_ - min_) * 0.1f;
    setValue(value_ + float(along) * step);
    // True even at the end of the range, where the value stays, so the focus does not leave the
    // slider.
    return true;
}

}  // namespace rh::ui
