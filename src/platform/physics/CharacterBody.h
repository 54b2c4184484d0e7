#pragma once
// A fighter's body for movement: a vertical kinematic capsule that stops at
// the ropes, posts and the other fighters. Whatever moves the fighter (root
// motion, scripted moves) asks it to move with moveAndSlide and places the
// fighter where it ends up. The position is the point on the floor between
// the feet; the capsule stands on it.
#include <array>
#include <glm/glm.hpp>
#include <memory>

#include "platform/physics/PhysicsWorld.h"

class btRigidBody;
class btCapsuleShape;

namespace rh::physics {

inline constexpr float kCharacterRadius = 0.28f;

class CharacterBody : public StepListener {
public:
    // `slot` (0..kMaxFighters-1) ties the capsule to the fighter's puppet so
    // the two never collide; two bodies in one world need different slots.
    CharacterBody(PhysicsWorld& world, int slot, float height, float radius = kCharacterRadius);
    ~CharacterBody() override;
    CharacterBody(const CharacterBody&) = delete;
    CharacterBody& operator=(const CharacterBody&) = delete;

    // Moves by the horizontal part of desiredDelta (the vertical part is
    // ignored: fighters stay on the mat), sliding along whatever blocks the
    // way, and never ends overlapping a wall or another fighter. Returns the
    // position reached.
    glm::vec3 moveAndSlide(glm::vec3 desiredDelta);
    // Teleport without collision checks; the next moveAndSlide pushes the
    // capsule out of anything it was put into. Clears the measured velocity.
    void setPosition(glm::vec3 position);
    glm::vec3 position() const { return position_; }
    // Average velocity over the last few physics steps (zero after a teleport).
    glm::vec3 velocity() const { return velocity_; }

    // A knocked-out fighter's capsule stops blocking (its ragdoll takes over).
    void setCollisionEnabled(bool enabled);
    bool collisionEnabled() const { return collisionEnabled_; }

    int slot() const { return slot_; }
    float radius() const { return radius_; }
    float height() const { return height_; }

    void afterStep(float dt) override;

private:
    void placeCapsule(const glm::vec3& position, bool teleport);
    glm::vec3 pushOutOfOverlaps(glm::vec3 position);
    // Fraction of delta the capsule can travel before something stops it.
    float sweep(const glm::vec3& from, const glm::vec3& delta, glm::vec3& normal) const;

    static constexpr int kHistory = 4;

    PhysicsWorld& world_;
    int slot_;
    float height_;
    float radius_;
    std::unique_ptr<btCapsuleShape> shape_;
    std::unique_ptr<btCapsuleShape> sweepShape_;
    std::unique_ptr<btRigidBody> body_;
    bool collisionEnabled_ = true;
    glm::vec3 position_{0.0f};
    glm::vec3 velocity_{0.0f};
    std::array<glm::vec3, kHistory> history_{};
    std::array<float, kHistory> historyDt_{};
    int historyCount_ = 0;
};

}  // namespace rh::physics
