/*
 * Registers the scene fields of a body by name and turns a struck part into a 32-bit mask with one
 * bit per bone.
 */
#include "content/HumanBody.h"

#include "platform/core/TypeBuilder.h"

namespace rh {

RH_DEFINE_COMPONENT(HumanBody)

void HumanBody::describe(TypeBuilder<HumanBody>& t) {
    // The hit flash fields are left out because they hold momentary state; a new scene field needs
    // its own entry here.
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

std::uint32_t bonesOfPart(StruckPart part) {
    using anim::Bone;
    // The shift is on a 32-bit one, so a bone index has to stay below 32.
    auto bit = [](Bone b) { return std::uint32_t(1) << anim::boneIndex(b); };
    switch (part) {
        case StruckPart::Head:
            return bit(Bone::Neck) | bit(Bone::Head);
        case StruckPart::Body:
            return bit(Bone::Hips) | bit(Bone::Spine) | bit(Bone::Chest);
        case StruckPart::Whole:
            break;
    }
    // Whole ends up here, so whoever reads the mask must take zero as no restriction.
    return 0;  // every bone
}

}  // namespace rh
