#pragma once
// Evaluates every active animator once per frame, after the frame's update,
// delayed calls and timed sequences.
#include "platform/core/Engine.h"

namespace rh {

class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}
    void animate(float dt) override;

private:
    Engine& engine_;
};

}  // namespace rh
