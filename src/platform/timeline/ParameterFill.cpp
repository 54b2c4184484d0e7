/*
 * Copies one named float from an Animator to the fill amount of the listed images on every update.
 * Without an animator the images keep their last fill, and empty image references are skipped.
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
    Animator* source = animator.get();
    if (!source) return;
    const float amount = source->getFloat(parameter);
    for (const auto& image : images)
        if (image) image->setFillAmount(amount);
}

}  // namespace rh
