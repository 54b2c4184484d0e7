#include "match/CameraRig.h"

#include <algorithm>

#include "fighters/User_Stats.h"
#include "match/FKManage.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace rh {

RH_DEFINE_COMPONENT(CameraRig)

void CameraRig::describe(TypeBuilder<CameraRig>& t) {
    t.field("Player", &CameraRig::Player)
        .field("Enemy", &CameraRig::Enemy)
        .field("MoveSpeed", &CameraRig::MoveSpeed)
        .field("ShakeTimer", &CameraRig::ShakeTimer)
        .field("ShakeAmount", &CameraRig::ShakeAmount)
        .field("GameSets", &CameraRig::GameSets)
        .field("GameCamera", &CameraRig::GameCamera)
        .field("MainCamHolder", &CameraRig::MainCamHolder)
        .field("is_match_started", &CameraRig::is_match_started);
}

void CameraRig::ShakeCamera(float ShakePwr, float ShakeDur) {
    ShakeAmount = ShakePwr;
    ShakeTimer = ShakeDur;
    shakeLength_ = ShakeDur;
}

void CameraRig::start() {
    GameObject* settings = engine().findWithTag("GameSettings");
    GameSets = settings ? settings->getComponent<FKManage>() : nullptr;
}

void CameraRig::update() {
    // Without a running match manager the camera freezes, shake included.
    if (!GameSets || !GameSets->enabled()) return;
    const float follow = std::clamp(MoveSpeed, 0.0f, 1.0f);

    if (Player && Enemy) {
        if (is_match_started || GameSets->Is_Practice) {
            const glm::vec3 e = Enemy->transform().position();
            const glm::vec3 mid = (Player->transform().position() - e) * 0.5f + e;
            const glm::vec3 p = transform().position();
            transform().setPosition(p + (mid - p) * follow);
        }
        auto* stats = Player->getComponent<User_Stats>();
        if (stats && stats->CameraTracker)
            transform().setRotation(stats->CameraTracker->transform().rotation());
    } else {
        if (!Player) Player = GameSets->LocalPlayer;
        if (!Enemy) Enemy = GameSets->Enemy;
    }

    if (!MainCamHolder) return;
    Transform& holder = MainCamHolder->transform();
    if (ShakeTimer >= 0.0f) {
        // A fresh offset around the holder's rest place on every frame, fading
        // to a quarter as the shake runs out: a hard jolt that never drifts
        // away (a walk of added offsets wandered off by several centimetres).
        const float fade = shakeLength_ > 0.0f ? std::clamp(ShakeTimer / shakeLength_, 0.25f, 1.0f) : 1.0f;
        const glm::vec2 o = engine().random().insideUnitCircle() * (ShakeAmount * fade);
        holder.localPosition = glm::vec3(0.0f);
        holder.translate(glm::vec3(o.x, o.y, 0.0f));
        ShakeTimer -= engine().time().deltaTime();
    } else {
        holder.localPosition += (glm::vec3(0.0f) - holder.localPosition) * follow;
    }
}

}  // namespace rh
