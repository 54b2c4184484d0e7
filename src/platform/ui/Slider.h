#pragma once
// A slider over a range; without a handle it is a bar. The value is always
// held within [minValue, maxValue].
#include "platform/core/EventList.h"
#include "platform/core/TypeInfo.h"

namespace rh::ui {

class Slider : public Component {
    RH_COMPONENT(Slider)
public:
    static void describe(TypeBuilder<Slider>& t);

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    // Clamped into the range; the value-changed list runs when it changes.
    void setValue(float v);
    float normalizedValue() const;

    bool interactable = true;
    bool hasHandle = true;
    EventList onValueChanged;  // called with the new value as argument

private:
    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace rh::ui
