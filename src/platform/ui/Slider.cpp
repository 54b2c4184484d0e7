#include "platform/ui/Slider.h"

#include <algorithm>

namespace rh::ui {

RH_DEFINE_COMPONENT(Slider)

void Slider::describe(TypeBuilder<Slider>& t) {
    t.field("minValue", &Slider::min_)
        .field("maxValue", &Slider::max_)
        .field("value", &Slider::value_)
        .field("interactable", &Slider::interactable)
        .field("hasHandle", &Slider::hasHandle)
        .field("onValueChanged", &Slider::onValueChanged);
}

void Slider::setMinValue(float v) {
    min_ = v;
    if (max_ < min_) max_ = min_;
    setValue(value_);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    if (min_ > max_) min_ = max_;
    setValue(value_);
}

void Slider::setValue(float v) {
    float c = std::clamp(v, min_, max_);
    if (c == value_) return;
    value_ = c;
    for (auto call : onValueChanged.calls) {
        call.arg = value_;
        EventList one;
        one.calls.push_back(std::move(call));
        one.invoke();
    }
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

}  // namespace rh::ui
