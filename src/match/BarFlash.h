#pragma once
// A stamina bar that flashes when its fighter's guard breaks: the bar's
// back blinks red for a moment, then takes its own colour again.
#include <glm/glm.hpp>

#include "platform/core/Ref.h"

namespace rh {
namespace ui {
class Image;
class Slider;
}  // namespace ui

class BarFlash {
public:
    static constexpr float kFlashSeconds = 0.8f;
    // sinceBreak: seconds since the fighter's last guard break.
    void show(ui::Slider* bar, float sinceBreak);

private:
    Ref<ui::Image> back_;
    glm::vec4 calm_{0.0f};
    glm::vec4 calmGradient_{0.0f};
};

}  // namespace rh
