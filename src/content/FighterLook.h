#pragma once
// How a generated mannequin looks: colours (linear RGB), hair and body
// proportions. Fighters differ by these alone; spectators use the second
// set with everyday clothes.
#include <glm/glm.hpp>

#include "platform/anim/Skeleton.h"

namespace rh::render {

enum class HairStyle { None, Short, Mohawk, Headgear };

struct FighterLook {
    glm::vec3 skin{0.50f, 0.28f, 0.17f};
    glm::vec3 shorts{0.45f, 0.02f, 0.02f};
    glm::vec3 gloves{0.50f, 0.02f, 0.015f};
    glm::vec3 shoes{0.03f, 0.03f, 0.035f};
    glm::vec3 trim{0.85f, 0.85f, 0.85f};   // waistband, hems, glove cuffs, boot tops
    glm::vec3 hair{0.03f, 0.02f, 0.015f};  // also the headgear's padding colour
    HairStyle hairStyle = HairStyle::Short;
    anim::BodyProportions body;
};

struct SpectatorLook {
    glm::vec3 skin{0.50f, 0.28f, 0.17f};
    glm::vec3 shirt{0.20f, 0.20f, 0.25f};
    glm::vec3 trousers{0.05f, 0.06f, 0.09f};
    glm::vec3 shoes{0.03f, 0.025f, 0.02f};
    glm::vec3 hair{0.03f, 0.02f, 0.015f};
    HairStyle hairStyle = HairStyle::Short;  // Headgear is treated as Short
    anim::BodyProportions body;
};

}  // namespace rh::render
