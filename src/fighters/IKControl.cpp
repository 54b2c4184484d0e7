/*
 * Each update moves one shared weight according to ikActive, and the animator's IK pass applies it
 * to whichever of the three targets are set. The animator is looked up once in start; without one
 * the pass does nothing. Target positions are read afresh in each pass, so a target may move, or
 * be set or cleared, between passes.
 */
#include "fighters/IKControl.h"

#include "platform/components/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace rh {

RH_DEFINE_COMPONENT(IKControl)

void IKControl::describe(TypeBuilder<IKControl>& t) {
    t.field("WeightValue", &IKControl::WeightValue)
        .field("animator", &IKControl::animator)
        .field("ikActive", &IKControl::ikActive)
        .field("rightHandObj", &IKControl::rightHandObj)
        .field("leftHandObj", &IKControl::leftHandObj)
        .field("lookObj", &IKControl::lookObj);
}

void IKControl::start() { animator = getComponent<Animator>(); }

void IKControl::update() {
    // The weight may overshoot a bound for one frame before it is pinned.
    if (ikActive) {
        if (WeightValue < 1.0f)
            WeightValue += 0.02f;
        else
            WeightValue = 1.0f;
    } else {
        // From 1 the weight goes to 0.6, 0.2, -0.2 and then 0: four updates, against about fifty
        // for the rise.
        if (WeightValue > 0.0f)
            WeightValue -= 0.4f;
        else
            WeightValue = 0.0f;
    }
}

namespace {
void setHandGoal(Animator& animator, AvatarIKGoal goal, const GameObject& target, float weight) {
    animator.setIKPositionWeight(goal, weight);
    animator.setIKRotationWeight(goal, weight);
    animator.setIKPosition(goal, target.transform().position());
    animator.setIKRotation(goal, target.transform().rotation());
}
}  // namespace

void IKControl::onAnimatorIK() {
    if (!animator) return;
    if (lookObj) {
        // At full weight the head turns with 0.3 while the hands get 1.
        animator->setLookAtWeight(WeightValue * 0.3f);
        animator->setLookAtPosition(lookObj->transform().position());
    }
    if (rightHandObj) setHandGoal(*animator, AvatarIKGoal::RightHand, *rightHandObj, WeightValue);
    if (leftHandObj) setHandGoal(*animator, AvatarIKGoal::LeftHand, *leftHandObj, WeightValue);
}

}  // namespace rh
