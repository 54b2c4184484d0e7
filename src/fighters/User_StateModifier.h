#pragma once
// Retunes the fighter's active ragdoll every frame: an attacking fighter is
// harder to knock over and reacts to static objects; a fighter that is no
// longer alive goes limp.
#include "platform/components/Puppet.h"
#include "platform/core/TypeInfo.h"

namespace rh {

class Animator;
class User_Stats;

class User_StateModifier : public Component {
    RH_COMPONENT(User_StateModifier)
public:
    static void describe(TypeBuilder<User_StateModifier>& t);

    Ref<Animator> anim;
    Ref<User_Stats> US_Script;
    Ref<::rh::Puppet> Puppet;
    Ref<::rh::PuppetBehaviour> PuppetBehaviour;

    void start() override;
    void update() override;
};

}  // namespace rh
