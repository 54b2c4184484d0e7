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

    Animator* anim = nullptr;
    User_Stats* US_Script = nullptr;
    ::rh::Puppet* Puppet = nullptr;
    ::rh::PuppetBehaviour* PuppetBehaviour = nullptr;

    void start() override;
    void update() override;
};

}  // namespace rh
