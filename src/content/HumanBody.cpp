#include "content/HumanBody.h"

#include "platform/core/TypeBuilder.h"

namespace rh {

RH_DEFINE_COMPONENT(HumanBody)

void HumanBody::describe(TypeBuilder<HumanBody>& t) {
    t.field("height", &HumanBody::height)
        .field("shoulderWidth", &HumanBody::shoulderWidth)
        .field("limbThickness", &HumanBody::limbThickness)
        .field("headSize", &HumanBody::headSize)
        .field("skin", &HumanBody::skin)
        .field("shorts", &HumanBody::shorts)
        .field("top", &HumanBody::top)
        .field("gloves", &HumanBody::gloves)
        .field("shoes", &HumanBody::shoes)
        .field("trim", &HumanBody::trim)
        .field("hair", &HumanBody::hair)
        .field("hairStyle", &HumanBody::hairStyle)
        .field("spectator", &HumanBody::spectator);
}

}  // namespace rh
