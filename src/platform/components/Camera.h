#pragma once
// A camera: its object's world pose is the view, with a vertical field of
// view in degrees. The main camera is the first active camera on an object
// tagged "MainCamera".
#include "platform/core/TypeInfo.h"

namespace rh {

class Camera : public Component {
    RH_COMPONENT(Camera)
public:
    static void describe(TypeBuilder<Camera>& t);

    float fieldOfView = 60.0f;
    float nearClip = 0.05f;
    float farClip = 200.0f;

    static Camera* main(Engine& engine);
};

}  // namespace rh
