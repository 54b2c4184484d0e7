/*
 * Sends a fighter's motion from the owning device and replays it on the other. onSerializeView()
 * stores the latest pose, velocity and arrival time; fixedUpdate() feeds them to followStep() on
 * each physics step. `received_` links the two: without it, no step touches the transform.
 */
#include "online/MovementSync.h"

#include "content/FighterBody.h"
#include "online/MirrorFollow.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/net/NetClient.h"

namespace rh {

RH_DEFINE_COMPONENT(MovementSync)

void MovementSync::describe(TypeBuilder<MovementSync>& t) {
    t.field("rigid", &MovementSync::rigid)
        .field("correctPlayerPos", &MovementSync::correctPlayerPos)
        .field("correctPlayerRot", &MovementSync::correctPlayerRot)
        .field("currentVelocity", &MovementSync::currentVelocity)
        .field("updateTime", &MovementSync::updateTime);
}

void MovementSync::awake() { rigid = getComponent<FighterBody>(); }

void MovementSync::start() {
    // Service-wide; every fighter sets the same values.
    if (auto* client = engine().service<net::NetClient>()) {
        client->setSendRate(60);
        client->setSerializationRate(60);
    }
}

void MovementSync::fixedUpdate() {
    auto* view = getComponent<net::NetworkView>();
    if (!view || view->isMine() || !received_) return;
    // Time since the last complete message pushes the target ahead: at 2 units per second and 0.1
    // s, it lies 0.2 units past the received position. A physics step of 0.02 s then covers 5 *
    // 0.02 = 0.1 of the way.
    const float elapsed = float(engine().time().gameTime) - updateTime;
    const online::MirrorPose now{transform().position(), transform().rotation()};
    const online::MirrorPose next = online::followStep(
        now, correctPlayerPos, correctPlayerRot, currentVelocity, elapsed, engine().time().fixedDeltaTime());
    transform().setPosition(next.position);
    transform().setRotation(next.rotation);
}

void MovementSync::onSerializeView(net::NetStream& s) {
    if (s.isWriting()) {
        s.write(transform().position());
        s.write(transform().rotation());
        s.write(rigid ? rigid->velocity() : glm::vec3(0.0f));
        return;
    }
    // Reads must keep the order of the writes above. The rotation is what makes the pose usable,
    // so `received_` is set right after it.
    if (!s.read(correctPlayerPos)) return;
    if (!s.read(correctPlayerRot)) return;
    received_ = true;
    if (!s.read(currentVelocity)) return;
    updateTime = float(engine().time().gameTime);
}

}  // namespace rh
