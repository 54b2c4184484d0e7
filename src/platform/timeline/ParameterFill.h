#pragma once
// Shows a float parameter of an animation controller as the fill amount of
// images, every frame: the cinematic bars slide in and out this way, driven
// by their controller's states.
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace rh {

class Animator;
namespace ui {
class Image;
}

class ParameterFill : public Component {
    RH_COMPONENT(ParameterFill)
public:
    static void describe(TypeBuilder<ParameterFill>& t);

    Ref<Animator> animator;
    std::string parameter;
    std::vector<Ref<ui::Image>> images;

    void update() override;
};

}  // namespace rh
