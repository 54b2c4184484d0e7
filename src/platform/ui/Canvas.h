#pragma once
// The root of a screen-space UI: covers the whole screen and scales its
// content from a reference resolution. With "scale with screen size" the
// scale blends between matching the width and matching the height
// (geometric blend, so 0.5 treats a wider and a taller screen alike).
// Canvases draw in sortOrder, then in scene order; a Canvas object is a root
// object of the scene.
#include <glm/glm.hpp>

#include "platform/ui/UiComponent.h"

namespace rh::ui {

enum class CanvasScaleMode { ScaleWithScreenSize = 0, ConstantPixelSize = 1 };

class Canvas : public UiComponent {
    RH_COMPONENT(Canvas)
public:
    static void describe(TypeBuilder<Canvas>& t);

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;  // 0 = match width, 1 = match height
    float scaleFactor = 1.0f;         // constant pixel size only
    int sortOrder = 0;

    // Canvas units to screen pixels for a screen of this size.
    float scaleFor(glm::vec2 screen) const;

    // From the layout pass (run first when due; see Layout.h).
    float scale() const;
    glm::vec2 screenSize() const;
    // Canvas-unit size of the whole screen.
    glm::vec2 size() const {
        const float s = scale();
        return s > 0.0f ? screenSize() / s : glm::vec2(0.0f);
    }

    void setLayoutResult(glm::vec2 screen, float scale) {
        screen_ = screen;
        scale_ = scale;
        laidOutAsRoot_ = true;
    }

private:
    bool laidOutAsRoot_ = false;
    glm::vec2 screen_{0.0f};
    float scale_ = 1.0f;
};

}  // namespace rh::ui
