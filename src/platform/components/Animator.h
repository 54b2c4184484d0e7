#pragma once
// The animation controller of a scene object: parameters, the base layer's
// current state, playback speed, the IK goals that components set during
// the IK pass, and the resulting pose for the renderer and the ragdoll.
// Animation events call the registered methods of the object's components;
// root motion moves the object along its own facing.
#include <array>
#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/Ik.h"
#include "platform/core/TypeInfo.h"

namespace rh {

// Something on the object that wants to resolve root motion itself (the
// fighter's body in the ring) instead of the transform being moved directly.
class RootMotionReceiver {
public:
    virtual ~RootMotionReceiver() = default;
    virtual void applyRootMotion(const glm::vec3& worldDelta) = 0;
};

struct AnimatorStateInfo {
    std::string name;
    double normalizedTime = 0.0;
    bool isName(std::string_view n) const { return name == n; }
};

enum class AvatarIKGoal { LeftHand, RightHand };

class Animator : public Component {
    RH_COMPONENT(Animator)
public:
    static void describe(TypeBuilder<Animator>& t);

    std::string controller;  // asset name under assets/animation/controllers
    bool applyRootMotion = true;
    // Nothing depends on this animation but the picture (spectators): with
    // no renderer running (headless simulation) it is not evaluated at all.
    bool cullWhenUnseen = false;

    bool ready() const { return runtime_ != nullptr; }

    void setFloat(std::string_view name, float v);
    void setBool(std::string_view name, bool v);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    float getFloat(std::string_view name) const;
    bool getBool(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    // Snapshot of the base layer's current state.
    AnimatorStateInfo currentState() const;
    bool currentStateIs(std::string_view name) const;
    // A cross-fade between two states is under way.
    bool isInTransition() const { return runtime_ && runtime_->isInTransition(); }
    // Plays the state at once; an unknown name changes nothing.
    bool play(std::string_view state);

    float speed() const { return runtime_ ? runtime_->speed() : 1.0f; }
    void setSpeed(float s) {
        if (runtime_) runtime_->setSpeed(s);
    }

    // IK goals, taken during the IK pass (onAnimatorIK of the object's components).
    void setIKPosition(AvatarIKGoal goal, const glm::vec3& p) { goal_(goal).position = p; }
    void setIKRotation(AvatarIKGoal goal, const glm::quat& r) { goal_(goal).rotation = r; }
    void setIKPositionWeight(AvatarIKGoal goal, float w) { goal_(goal).positionWeight = w; }
    void setIKRotationWeight(AvatarIKGoal goal, float w) { goal_(goal).rotationWeight = w; }
    void setLookAtPosition(const glm::vec3& p) { lookAt_ = p; }
    void setLookAtWeight(float w) { lookAtWeight_ = w; }
    float lookAtWeight() const { return lookAtWeight_; }
    float ikPositionWeight(AvatarIKGoal goal) const { return goals_[int(goal)].positionWeight; }
    glm::vec3 ikPosition(AvatarIKGoal goal) const { return goals_[int(goal)].position; }

    // One evaluation: state machine, sampling, curve parameters, IK pass,
    // skinning, events, root motion. Run by the animation system each frame.
    void tick(float dt);
    // For an animator seen from afar: this frame's time is kept and played
    // with the next tick.
    void postpone(float dt) { postponed_ += dt; }

    const anim::Skeleton& skeleton() const { return skeleton_; }
    // Joint matrices relative to the object as drawn: the animated pose
    // after IK, or the ragdoll's pose while it overrides the animation.
    const std::array<glm::mat4, anim::kBoneCount>& modelPose() const {
        return drawsOverride_ ? drawnOverride_ : animated_;
    }
    // The animated pose after IK, whatever the ragdoll does.
    const std::array<glm::mat4, anim::kBoneCount>& animatedModelPose() const { return animated_; }
    // The ragdoll takes over the drawn pose until cleared. A ragdoll that
    // still stands (chasing the animation) lets components hold parts of the
    // drawn pose too (onDrawnPose); a limp one is drawn as it lies.
    void setModelPoseOverride(const std::array<glm::mat4, anim::kBoneCount>& pose, bool standing = false) {
        override_ = pose;
        overridden_ = true;
        overrideStands_ = standing;
    }
    void clearModelPoseOverride() { overridden_ = false; }
    bool poseOverridden() const { return overridden_; }
    const std::array<glm::mat4, anim::kBoneCount>& skinning() const { return skin_; }
    anim::Animator* runtime() { return runtime_.get(); }

    void awake() override;
    // Every event of the controller's clips names a registered method.
    bool checkEventNames(std::string& error) const;

private:
    struct Goal {
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
        float positionWeight = 0, rotationWeight = 0;
    };
    Goal& goal_(AvatarIKGoal g) { return goals_[int(g)]; }
    void applyIK();
    void solveIK();
    void solveIK(anim::Pose& pose, std::array<glm::mat4, anim::kBoneCount>& model);
    void holdDrawnPose();
    void dispatchEvents();
    void moveByRootMotion();

    std::unique_ptr<anim::Animator> runtime_;
    anim::Pose pose_;
    anim::Skeleton skeleton_;
    std::array<glm::mat4, anim::kBoneCount> skin_{};
    std::array<glm::mat4, anim::kBoneCount> animated_{};
    std::array<glm::mat4, anim::kBoneCount> override_{};
    // The override as it stood at the last tick, drawn in place of animated_.
    std::array<glm::mat4, anim::kBoneCount> drawnOverride_{};
    bool drawsOverride_ = false;
    bool overridden_ = false;
    bool overrideStands_ = false;
    std::array<Goal, 2> goals_{};
    glm::vec3 lookAt_{0};
    float lookAtWeight_ = 0;
    float postponed_ = 0;
};

}  // namespace rh
