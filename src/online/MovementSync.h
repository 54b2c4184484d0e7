#pragma once
// Carries a fighter's world position, rotation and body velocity from the
// device that owns it to the other device, and there makes the mirror follow
// (MirrorFollow.h). Until the first message has arrived the mirror keeps the
// pose the scene gave it: the last received pose is still all zeros then,
// and a zero rotation is no rotation at all.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/TypeInfo.h"
#include "platform/net/NetworkView.h"

namespace rh {

class FighterBody;

class MovementSync : public Component, public net::StreamObserver {
    RH_COMPONENT(MovementSync)
public:
    static void describe(TypeBuilder<MovementSync>& t);

    Ref<FighterBody> rigid;
    glm::vec3 correctPlayerPos{0.0f};
    glm::quat correctPlayerRot{0.0f, 0.0f, 0.0f, 0.0f};  // (w, x, y, z): all four zero
    glm::vec3 currentVelocity{0.0f};
    float updateTime = 0.0f;

    // Set once a message has brought a rotation to follow.
    bool hasReceivedPose() const { return received_; }

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onSerializeView(net::NetStream& stream) override;

private:
    bool received_ = false;
};

}  // namespace rh
