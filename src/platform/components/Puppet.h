#pragma once
// A fighter's active ragdoll as the game tunes it: the puppet's state (alive
// or dead) and its behaviour settings. The physics system reads these every
// physics step; alive, the ragdoll follows the animation, dead, it falls.
#include <memory>

#include "platform/core/TypeInfo.h"

namespace rh::physics {
class Puppet;
}

namespace rh {

enum class PuppetState { Alive = 0, Dead = 1 };
enum class PuppetNormalMode { Active = 0, Kinematic = 1 };

class Puppet : public Component {
    RH_COMPONENT(Puppet)
public:
    static void describe(TypeBuilder<Puppet>& t);
    ~Puppet() override;
    PuppetState state = PuppetState::Alive;

    // The ragdoll in the physics world (null without a physics system).
    physics::Puppet* ragdoll() { return ragdoll_.get(); }

    void awake() override;
    void onDestroy() override;

private:
    std::unique_ptr<physics::Puppet> ragdoll_;
};

class PuppetBehaviour : public Component {
    RH_COMPONENT(PuppetBehaviour)
public:
    static void describe(TypeBuilder<PuppetBehaviour>& t);
    PuppetNormalMode normalMode = PuppetNormalMode::Kinematic;
    bool activateOnStaticCollisions = false;
    float knockOutDistance = 5.0f;
};

}  // namespace rh
