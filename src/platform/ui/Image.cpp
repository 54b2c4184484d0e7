/*
 * Registers Image's properties by name with the TypeBuilder and holds the setter for its fill
 * amount.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/core/TypeBuilder.h"

namespace rh::ui {

RH_DEFINE_COMPONENT(Image)

void Image::describe(TypeBuilder<Image>& t) {
    // fillAmount is bound to the private member itself, so a value written through this table
    // bypasses setFillAmount; the getter clamps again for that reason.
    t.field("color", &Image::color)
        .field("sprite", &Image::sprite)
        .field("cornerRadius", &Image::cornerRadius)
        .field("outlineWidth", &Image::outlineWidth)
        .field("outlineColor", &Image::outlineColor)
        .field("gradient", &Image::gradient)
        .field("gradientColor", &Image::gradientColor)
        .field("shadowColor", &Image::shadowColor)
        .field("shadowOffset", &Image::shadowOffset)
        .field("shadowBlur", &Image::shadowBlur)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("fillAmount", &Image::fillAmount_)
        .field("raycastTarget", &Image::raycastTarget);
}

// Clamps on store: 1.5 becomes 1 and -0.2 becomes 0.
void Image::setFillAmount(float a) { fillAmount_ = std::clamp(a, 0.0f, 1.0f); }

}  // namespace rh::ui
