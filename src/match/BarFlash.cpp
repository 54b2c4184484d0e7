/*
 * Blinks the bar's back from the time since the break alone, so show() must be called steadily,
 * also after the flash, to restore the colours.
 */
#include "match/BarFlash.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace rh {

namespace {
constexpr float kBlink = 0.1f;  // seconds lit, seconds dark
const glm::vec4 kLit{0.95f, 0.12f, 0.1f, 1.0f};
const glm::vec4 kLitGradient{0.55f, 0.02f, 0.02f, 1.0f};
}  // namespace

void BarFlash::show(ui::Slider* bar, float sinceBreak) {
    if (!bar) return;
    // The calm colours are taken once, before any red is painted.
    if (!back_) {
        GameObject* o = bar->gameObject().findChild("Back");
        back_ = o ? o->getComponent<ui::Image>() : nullptr;
        if (!back_) return;
        calm_ = back_->color;
        calmGradient_ = back_->gradientColor;
    }
    // 0.05 is lit, 0.15 dark, 0.25 lit again.
    const bool lit = sinceBreak < kFlashSeconds && int(std::floor(sinceBreak / kBlink)) % 2 == 0;
    back_->color = lit ? kLit : calm_;
    back_->gradientColor = lit ? kLitGradient : calmGradient_;
}

}  // namespace rh
