#pragma once
// A filled shape: a rectangle with rounded corners (cornerRadius in canvas
// units), or a built-in sprite drawn from a signed distance field ("circle",
// or an icon: see IconAtlas.h for the list). Optional outline, two-colour
// gradient, soft drop shadow, and a fill amount that shows part of the shape
// (horizontal, vertical or radial, from a chosen origin).
#include <algorithm>
#include <glm/glm.hpp>
#include <string>

#include "platform/ui/UiComponent.h"

namespace rh::ui {

enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial360: where the filled arc starts: 0 bottom, 1 right, 2 top, 3 left.
enum class GradientDirection { None = 0, Vertical = 1, Horizontal = 2 };

class Image : public UiComponent {
    RH_COMPONENT(Image)
public:
    static void describe(TypeBuilder<Image>& t);

    glm::vec4 color{1, 1, 1, 1};
    std::string sprite;  // "" rounded rectangle, "circle", or an icon name
    float cornerRadius = 0.0f;

    float outlineWidth = 0.0f;  // drawn inside the shape's edge
    glm::vec4 outlineColor{0, 0, 0, 1};

    GradientDirection gradient = GradientDirection::None;
    glm::vec4 gradientColor{1, 1, 1, 1};  // bottom (vertical) or right (horizontal) colour

    glm::vec4 shadowColor{0, 0, 0, 0};  // alpha 0: no shadow
    glm::vec2 shadowOffset{0.0f, -6.0f};
    float shadowBlur = 10.0f;

    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    bool fillClockwise = true;

    bool raycastTarget = true;

    // Held within [0, 1].
    float fillAmount() const { return std::clamp(fillAmount_, 0.0f, 1.0f); }
    void setFillAmount(float a);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace rh::ui
