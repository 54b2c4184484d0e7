#pragma once
// A spectator's one choice of animation, made before its first frame:
// clapping or not, celebrating or not, and which variant to play.
#include "platform/core/TypeInfo.h"

namespace rh {

class Animator;

class CrowdState : public Component {
    RH_COMPONENT(CrowdState)
public:
    static void describe(TypeBuilder<CrowdState>& t);

    Ref<Animator> Anim;
    int ID = 0;
    bool Clap = false;
    bool Celeberate = false;

    void start() override;
};

}  // namespace rh
