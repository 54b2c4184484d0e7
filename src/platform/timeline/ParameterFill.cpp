/*
 * Each update reads one float from the animator and writes it to the listed images as their fill
 * amount; without an animator it does nothing, and null image entries are skipped.
 */
#include "platform/timeline/ParameterFill.h"

#include "platform/components/Animator.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"

namespace rh {

RH_DEFINE_COMPONENT(ParameterFill)

void ParameterFill::describe(TypeBuilder<ParameterFill>& t) {
    t.field("animator", &ParameterFill::animator)
        .field("parameter", &ParameterFill::parameter)
        .field("images", &ParameterFill::images);
}

void ParameterFill::update() {
    if (!animator) return;
    const float amount = animator->getFloat(parameter);
    for (ui::Image* image : images)
        if (image) image->setFillAmount(amount);
}

}  // namespace rh
