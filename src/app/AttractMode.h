#pragma once
// The computer plays the local fighter too: an AIControlInput joins the
// player's fighter, and keeps the same hours as the opponent's (switched on
// while the round runs), while the keyboard reading is kept off.
#include "platform/core/TypeInfo.h"

namespace rh {
class AIControlInput;
class FKManage;
}  // namespace rh

namespace rh::app {

class AttractDirector : public Component {
    RH_COMPONENT(AttractDirector)
public:
    static void describe(TypeBuilder<AttractDirector>& t);
    void start() override;
    void update() override;

private:
    Ref<FKManage> manager_;
    Ref<AIControlInput> localAI_;
    ObjectRef aiFighter_;
};

// Adds the director to the running fight scene. False when the scene has no
// match manager with a local fighter.
bool enableAttractMode(Engine& engine);

}  // namespace rh::app
