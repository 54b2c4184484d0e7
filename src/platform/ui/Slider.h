#pragma once
// A slider over a range; without a handle it is a bar. The value is always
// held within [minValue, maxValue]. The fill object's anchors follow the
// value along the direction (and the handle sits at its end); without a
// fill object the slider draws its own rounded track and fill. An optional
// trail object shows where the value was a moment ago and catches up after
// trailDelay (the "recent damage" chunk of a health bar).
#include <functional>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace rh::ui {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable {
    RH_COMPONENT(Slider)
public:
    static void describe(TypeBuilder<Slider>& t);

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    // Clamped into the range (rounded with wholeNumbers); the value-changed
    // event runs when it changes.
    void setValue(float v);
    // Sets the value without running the event.
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);
    // Where the trail stands, as a fraction of the range.
    float trailValue() const { return trail_; }

    bool hasHandle = true;  // false: a bar, not moved by the pointer
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    ObjectRef fillRect;
    ObjectRef handleRect;
    ObjectRef trailRect;
    // True: the fill and trail objects keep their rectangles and their
    // Images are cut at the value instead (fill amount), so rounded ends,
    // gradients and outlines stay put while the bar drains.
    bool fillByAmount = false;
    float trailDelay = 0.45f;  // seconds of real time before the trail moves
    float trailSpeed = 0.8f;   // fraction of the range per second of real time
    // Self-drawn look, used when there is no fill object.
    glm::vec4 trackColor{0.05f, 0.06f, 0.1f, 0.75f};
    glm::vec4 fillColor{1.0f, 0.78f, 0.2f, 1.0f};
    glm::vec4 trailColor{1.0f, 0.95f, 0.85f, 0.9f};
    float cornerRadius = 6.0f;
    UiEvent<float> onValueChanged;  // scene calls without an argument get the value

    void addListener(std::function<void(float)> fn) { onValueChanged.addListener(std::move(fn)); }
    void removeAllListeners() { onValueChanged.removeAllListeners(); }

    bool horizontal() const {
        return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    }
    bool reversed() const {
        return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    }
    // The value a pointer at this screen position selects.
    float valueAt(glm::vec2 screen) const;

    void awake() override { value_ = clampValue(value_); }
    void onLayout() override;
    void update() override;
    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override;
    bool navigateWithin(glm::ivec2 direction) override;
    bool focusable() const override { return hasHandle; }

private:
    float clampValue(float v) const;
    void cutImage(GameObject* o, float t) const;
    bool draggable() const { return hasHandle && isInteractable(); }

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    float trail_ = 0.0f;
    float trailWait_ = 0.0f;
    bool trailStarted_ = false;
};

}  // namespace rh::ui
