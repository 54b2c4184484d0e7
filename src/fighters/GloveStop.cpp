/*
 * Measures each fist against a sphere around the opponent's skull and, where it would sink in,
 * sets a hand goal that puts it back on the surface. The animator's pass first releases the goals
 * flagged by the previous one, then solves and remembers the skull; the drawn-pose call reuses
 * that memory without changing it.
 */
#include "fighters/GloveStop.h"

#include "content/HumanBody.h"
#include "content/StrikingShapes.h"
#include "fighters/User_Stats.h"
#include "platform/components/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace rh {

RH_DEFINE_COMPONENT(GloveStop)

void GloveStop::describe(TypeBuilder<GloveStop>& t) { t.field("Margin", &GloveStop::Margin); }

namespace {
glm::mat4 jointToWorld(const Animator& a, anim::Bone b) {
    return a.transform().localToWorld() * a.modelPose()[std::size_t(anim::boneIndex(b))];
}
}  // namespace

void GloveStop::onAnimatorIK() {
    auto* anim = getComponent<Animator>();
    if (!anim) return;
    const AvatarIKGoal goals[2] = {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand};
    // Must come before hold, whose early returns (a knocked-out fighter, no target) would
    // otherwise leave a hand pinned to an old point. A goal whose flag is clear keeps its weight.
    for (int i = 0; i < 2; ++i)
        if (holding_[i]) {
            anim->setIKPositionWeight(goals[i], 0.0f);
            holding_[i] = false;
        }
    hold(true);
}

void GloveStop::onDrawnPose() { hold(false); }

void GloveStop::hold(bool predict) {
    auto* anim = getComponent<Animator>();
    if (!anim) return;
    const AvatarIKGoal goals[2] = {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand};
    const anim::Bone hands[2] = {anim::Bone::HandL, anim::Bone::HandR};
    auto* stats = getComponent<User_Stats>();
    auto* body = getComponent<HumanBody>();
    if (!stats || !body || !stats->Alive || !stats->Target) return;
    auto* theirAnim = stats->Target->getComponent<Animator>();
    auto* theirBody = stats->Target->getComponent<HumanBody>();
    if (!theirAnim || !theirBody) return;
    shapes::Sphere head = shapes::skull(*theirBody, jointToWorld(*theirAnim, anim::Bone::Head));
    const glm::vec3 now = head.centre;
    // Its pose may be a frame old: aim where it is heading, never more
    // than a fist's width on.
    if (lastTarget_ == stats->Target) {
        glm::vec3 step = now - lastSkull_;
        // A longer step is dropped, not shortened: it may span passes that returned early and left
        // lastSkull_ old.
        if (glm::length(step) > shapes::kFistRadius) step = glm::vec3(0.0f);
        head.centre += step;
    }
    // Stores the measured centre, not the predicted one, so predictions never build on each other.
    if (predict) {
        lastTarget_ = stats->Target;
        lastSkull_ = now;
    }
    const float keep = head.radius + Margin;
    // This frame's root motion still moves this fighter after the pass.
    const glm::vec3 coming = anim->runtime() && anim->applyRootMotion
                                 ? transform().rotation() * anim->runtime()->rootMotion().translation
                                 : glm::vec3(0.0f);
    for (int i = 0; i < 2; ++i) {
        const glm::mat4 hand = jointToWorld(*anim, hands[i]);
        const glm::vec3 fist = shapes::fist(*body, hand).centre + coming;
        const glm::vec3 out = fist - head.centre;
        const float d = glm::length(out);
        // At the very centre there is no direction to push in, and keep / d would blow up.
        if (d >= keep || d < 1e-5f) continue;
        // Move the whole hand back along the line from the skull's centre.
        const glm::vec3 push = out * (keep / d) - out;
        // With keep 0.15 and d 0.10 the push is half of out, 0.05 long. The goal leaves out
        // coming, since root motion adds it afterwards.
        anim->setIKPosition(goals[i], glm::vec3(hand[3]) + push);
        anim->setIKPositionWeight(goals[i], 1.0f);
        anim->setIKRotationWeight(goals[i], 0.0f);
        if (predict) holding_[i] = true;
    }
}

}  // namespace rh
