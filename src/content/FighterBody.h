#pragma once
// A fighter's body in the ring: a capsule that the ropes, the posts and the
// other fighter stop. Whatever moves the fighter goes through it, and its
// velocity is measured for whoever needs it (network replication).
#include <memory>

#include "platform/components/Animator.h"
#include "platform/components/CharacterCapsule.h"
#include "platform/core/TypeInfo.h"

namespace rh {

namespace physics {
class CharacterBody;
}

class FighterBody : public CharacterCapsule, public RootMotionReceiver {
    RH_COMPONENT(FighterBody)
public:
    static void describe(TypeBuilder<FighterBody>& t);
    ~FighterBody() override;

    float radius = 0.28f;
    // Set by the fight each step: no move (walking, a lunge's root motion)
    // brings this fighter nearer than keepClear to clearOf; moving away or
    // round it stays free. 0 or null: no such limit.
    ObjectRef clearOf;
    float keepClear = 0.0f;

    void applyRootMotion(const glm::vec3& worldDelta) override;
    glm::vec3 velocity() const;
    int slot() const override { return slot_; }
    void setCollisionEnabled(bool on) override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void fixedUpdate() override;

private:
    void followTeleports();
    glm::vec3 keptClear(const glm::vec3& worldDelta) const;
    std::unique_ptr<physics::CharacterBody> body_;
    int slot_ = -1;
    bool collision_ = true;
};

}  // namespace rh
