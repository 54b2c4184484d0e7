#pragma once
// Evaluates every active animator once per frame, after the frame's update,
// delayed calls and timed sequences.
#include "platform/core/Engine.h"

namespace rh {

class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}
    void animate(float dt) override;
    // Whether anything draws the scene; unseen-culled animators rest without it.
    void setRendering(bool on) { rendering_ = on; }

private:
    Engine& engine_;
    bool rendering_ = false;
};

}  // namespace rh
