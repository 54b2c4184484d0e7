#pragma once
// The fight camera's rig: glides toward the fighters' midpoint during a
// round, turns with the local fighter's camera tracker, and shakes its camera
// holder on request before letting it settle back.
#include "platform/core/TypeInfo.h"

namespace rh {

class FKManage;
class GameObject;

class CameraRig : public Component {
    RH_COMPONENT(CameraRig)
public:
    static void describe(TypeBuilder<CameraRig>& t);

    ObjectRef Player;
    ObjectRef Enemy;
    float MoveSpeed = 0.2f;  // fraction of the remaining way per frame, used clamped to 0..1
    float ShakeTimer = 0.0f;
    float ShakeAmount = 0.0f;
    Ref<FKManage> GameSets;
    ObjectRef GameCamera;
    ObjectRef MainCamHolder;
    bool is_match_started = false;

    // A new request replaces a running shake.
    void ShakeCamera(float ShakePwr, float ShakeDur);

    void start() override;
    void update() override;

private:
    float shakeLength_ = 0.0f;  // duration of the running shake, for its fade
};

}  // namespace rh
