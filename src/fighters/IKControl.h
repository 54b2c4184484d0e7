#pragma once
// Turns the fighter's head toward a look-at target and moves its hands to
// hand goals during the animator's IK pass, with one weight that fades in
// slowly and out quickly (per frame, not per second).
#include "platform/core/TypeInfo.h"

namespace rh {

class Animator;
class GameObject;

class IKControl : public Component {
    RH_COMPONENT(IKControl)
public:
    static void describe(TypeBuilder<IKControl>& t);

    float WeightValue = 0.0f;
    Ref<Animator> animator;
    bool ikActive = false;
    ObjectRef rightHandObj;
    ObjectRef leftHandObj;  // the match's fist bump sets and clears it
    ObjectRef lookObj;

    void start() override;
    void update() override;
    void onAnimatorIK() override;
};

}  // namespace rh
