#pragma once
// A picture that a menu shows on a button: the ground of the button's image
// (colour, lower gradient colour, frame) and, for the roster, the fighter
// figure that a FighterPortrait paints in the fighter's own colours, with or
// without the lock mark. Scene data: {"name": "selected", "color": [r,g,b,a],
// "gradientColor": [...], "outlineColor": [...], "outlineWidth": 4,
// "skin": [...], "hair": [...], "shorts": [...], "gloves": [...],
// "trim": [...], "lock": false}; every key may be left out.
#include <glm/glm.hpp>
#include <string>

#include "platform/core/FieldCodec.h"

namespace rh::frontend {

struct Sprite {
    std::string name;
    glm::vec4 color{1, 1, 1, 1};
    glm::vec4 gradientColor{1, 1, 1, 1};
    glm::vec4 outlineColor{0, 0, 0, 0};
    float outlineWidth = 0.0f;
    // The figure; alpha 0 leaves a portrait's part as it is.
    glm::vec4 skin{0.0f};
    glm::vec4 hair{0.0f};
    glm::vec4 shorts{0.0f};
    glm::vec4 gloves{0.0f};
    glm::vec4 trim{0.0f};
    bool lock = false;

    bool operator==(const Sprite&) const = default;
};

// Shows the sprite on the object's image (and on its FighterPortrait, if it
// carries one). A missing object or image is skipped.
void showSprite(GameObject* target, const Sprite& sprite);

}  // namespace rh::frontend

namespace rh {
template <>
struct FieldCodec<frontend::Sprite> {
    static bool read(const nlohmann::json& j, LoadContext& ctx, frontend::Sprite& v, std::string& err);
    static nlohmann::json write(const frontend::Sprite& v);
};
}  // namespace rh
