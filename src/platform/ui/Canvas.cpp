/*
 * Works out how many screen pixels one canvas unit takes. scaleFor holds the formula; scale and
 * screenSize answer from the last layout pass. When that is stale, they use the UI system's
 * current screen size, or run the pass first if this canvas was never laid out.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeBuilder.h"
#include "platform/ui/Layout.h"
#include "platform/ui/UiSystem.h"

namespace rh::ui {

RH_DEFINE_COMPONENT(Canvas)

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("scaleMode", &Canvas::scaleMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("sortOrder", &Canvas::sortOrder);
}

float Canvas::scaleFor(glm::vec2 screen) const {
    // The floor keeps the scale positive even for a zero or negative factor.
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(scaleFactor, 1e-4f);
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f)
        return 1.0f;
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // For a 3840x1080 screen and a 1920x1080 reference, logW is 1 and logH is 0, so a match of 0.5
    // gives 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

// A canvas laid out before needs no pass to know its scale: the pass that is
// due would give it the one for the UI system's screen size.
float Canvas::scale() const {
    if (auto* ui = engine().service<UiSystem>(); ui && ui->layoutStale()) {
        if (laidOutAsRoot_) return scaleFor(glm::vec2(ui->screenSize()));
        layoutIfStale(gameObject());
    }
    return scale_;
}

glm::vec2 Canvas::screenSize() const {
    if (auto* ui = engine().service<UiSystem>(); ui && ui->layoutStale()) {
        if (laidOutAsRoot_) return glm::vec2(ui->screenSize());
        layoutIfStale(gameObject());
    }
    return screen_;
}

}  // namespace rh::ui
