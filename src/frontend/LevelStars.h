#pragma once
// A ladder level button's stars: the best a win of that level has earned,
// lit; the others dim.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace rh {
namespace ui {
class Image;
}

namespace frontend {

class LevelStars : public Component {
    RH_COMPONENT(LevelStars)
public:
    static void describe(TypeBuilder<LevelStars>& t);

    int Level = 1;
    std::vector<Ref<ui::Image>> Stars;
    glm::vec4 Lit{1.0f, 0.86f, 0.25f, 1.0f};
    glm::vec4 Dim{0.12f, 0.14f, 0.26f, 0.9f};

    void start() override;
};

}  // namespace frontend
}  // namespace rh
