#pragma once
// The look and build of a human figure (fighter or spectator): proportions
// for its skeleton and the colours (sRGB, as a designer picks them) and gear
// of its generated mannequin.
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/anim/Skeleton.h"
#include "platform/components/SkeletonShape.h"
#include "platform/core/TypeInfo.h"

namespace rh {

// Where a blow landed, for the flash: the head, the body, or (not from a
// blow) the whole figure.
enum class StruckPart : std::uint8_t { Whole, Head, Body };

// The bones (one bit each) that light up when that part is struck.
std::uint32_t bonesOfPart(StruckPart part);

class HumanBody : public SkeletonShape {
    RH_COMPONENT(HumanBody)
public:
    static void describe(TypeBuilder<HumanBody>& t);

    float height = 1.80f;        // metres
    float shoulderWidth = 1.0f;  // scale factors
    float limbThickness = 1.0f;
    float headSize = 1.0f;
    glm::vec4 skin{0.80f, 0.60f, 0.46f, 1.0f};
    glm::vec4 shorts{0.70f, 0.08f, 0.08f, 1.0f};  // spectators: trousers
    glm::vec4 top{0.80f, 0.60f, 0.46f, 1.0f};     // spectators: shirt; fighters: bare (skin)
    glm::vec4 gloves{0.75f, 0.05f, 0.05f, 1.0f};
    glm::vec4 shoes{0.08f, 0.08f, 0.08f, 1.0f};
    glm::vec4 trim{0.95f, 0.85f, 0.30f, 1.0f};
    glm::vec4 hair{0.10f, 0.07f, 0.05f, 1.0f};
    int hairStyle = 1;       // 0 none, 1 short, 2 mohawk, 3 headgear
    bool spectator = false;  // lower detail, clothes instead of ring gear
    // Not scene data: a landed blow lights the figure up for a moment
    // (0 none, 1 full); the fighter's hit reaction sets and fades it.
    float hitFlash = 0.0f;
    StruckPart hitFlashPart = StruckPart::Whole;

    anim::BodyProportions proportions() const override {
        return {height, shoulderWidth, limbThickness, headSize};
    }
};

}  // namespace rh
