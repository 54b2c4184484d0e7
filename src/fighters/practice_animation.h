#pragma once
// Starts a named animation state on its object once, before the first
// frame (the practice scenes' stand-alone figures).
#include <string>

#include "platform/core/TypeInfo.h"

namespace rh {

class Animator;

class practice_animation : public Component {
    RH_COMPONENT(practice_animation)
public:
    static void describe(TypeBuilder<practice_animation>& t);

    Ref<Animator> anim;
    std::string animation_name;

    void start() override;
};

}  // namespace rh
