#pragma once
// Keeps the sound listener at the main camera, so one-shot sounds are heard
// from where the player looks.
#include "platform/core/Engine.h"

namespace rh {

class ListenerSystem : public EngineSystem {
public:
    explicit ListenerSystem(Engine& engine) : engine_(engine) {}
    void animate(float dt) override;

private:
    Engine& engine_;
};

}  // namespace rh
