#pragma once
// A fighter's active ragdoll: eleven rigid bodies (pelvis, chest, head, upper
// arms, forearms, thighs, shins) joined with human limits. Alive, it follows
// the animated pose; dead, it goes limp and falls onto the mat. The game
// feeds it the animated pose every physics step and, while the bodies are
// simulated, draws the fighter from outputModelPose.
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/anim/Skeleton.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PuppetBehaviour.h"
#include "platform/physics/PuppetRig.h"

class btRigidBody;
class btCollisionShape;
class btTypedConstraint;

namespace rh::physics {

using ModelPose = std::array<glm::mat4, anim::kBoneCount>;

class Puppet : public StepListener {
public:
    // `slot` is the fighter's slot, shared with its CharacterBody.
    Puppet(PhysicsWorld& world, const anim::Skeleton& skeleton, int slot);
    ~Puppet() override;
    Puppet(const Puppet&) = delete;
    Puppet& operator=(const Puppet&) = delete;

    // Dead: the bodies go limp keeping the pose's velocities. Alive again:
    // the bodies snap back onto the animated pose.
    void setState(PuppetState state);
    PuppetState state() const { return state_; }

    void setNormalMode(NormalMode mode);
    void setActivateOnStaticCollisions(bool on) { settings_.activateOnStaticCollisions = on; }
    void setKnockOutDistance(float metres) { settings_.knockOutDistance = metres; }
    void setBehaviour(const PuppetBehaviourSettings& settings);
    const PuppetBehaviourSettings& behaviour() const { return settings_; }

    // The animated pose for this physics step: the fighter object's world
    // matrix (rigid) and the joint matrices relative to it. Call once per
    // physics step before the world steps (a second call in the same step
    // replaces the first); each body's velocity is tracked from the poses of
    // successive steps.
    void setTargetPose(const glm::mat4& objectWorld, const ModelPose& model);

    // All joint matrices relative to objectWorld: the animated pose while the
    // bodies follow it kinematically, otherwise read from the bodies (bones
    // without a body keep their animated place relative to their parent).
    void outputModelPose(const glm::mat4& objectWorld, ModelPose& model) const;

    PuppetMode mode() const { return mode_; }
    bool simulated() const { return mode_ != PuppetMode::Kinematic; }
    // Alive but thrown off balance (an active puppet lagged beyond the
    // knock-out distance); it recovers by itself.
    bool lostBalance() const { return lostBalance_; }
    // Every body at rest: asleep once the limp ragdoll has stopped moving.
    bool resting() const;

    glm::vec3 pelvisPosition() const;
    // World matrix of a bone that carries a body (identity for the others).
    glm::mat4 boneWorld(anim::Bone bone) const;
    // Velocity tracked from the target poses for a bone with a body.
    glm::vec3 targetVelocity(anim::Bone bone) const;
    // A blow or shove; only felt while the bodies are simulated.
    void addImpulse(anim::Bone bone, glm::vec3 impulse);

    const PuppetRig& rig() const { return rig_; }
    int slot() const { return slot_; }

    void beforeStep(float dt) override;
    void afterStep(float dt) override;

private:
    struct Body;
    void switchMode(PuppetMode mode);
    void makeDynamic(Body& body, bool inheritVelocity);
    void makeKinematic(Body& body);
    void snapToTargets();
    void driveTowardsTargets(float dt);
    bool touchedSomething() const;
    float largestLag() const;
    void settle(float dt);

    PhysicsWorld& world_;
    int slot_;
    PuppetRig rig_;
    std::vector<Body> bodies_;
    std::vector<std::unique_ptr<btTypedConstraint>> joints_;
    PuppetBehaviourSettings settings_;
    PuppetState state_ = PuppetState::Alive;
    PuppetMode mode_ = PuppetMode::Kinematic;
    bool lostBalance_ = false;
    float activeTimer_ = 0.0f;   // time left in Active after the last disturbing touch
    float recoverTimer_ = 0.0f;  // time left limp after losing balance
    float settleClock_ = 0.0f;
    bool settleArmed_ = false;  // a settling window has a start mark
    bool hasTarget_ = false;
    long long targetStep_ = 0;  // world step of the latest target pose
    float targetSpan_ = 0.0f;   // time from the previous target pose to it
    glm::mat4 objectWorld_{1.0f};
    ModelPose targetModel_{};
};

}  // namespace rh::physics
