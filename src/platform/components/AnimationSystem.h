#pragma once
// Evaluates every active animator once per frame, after the frame's update,
// delayed calls and timed sequences. Animators that only the picture depends
// on (cullWhenUnseen: the crowd) rest while nothing draws the scene, and
// away from the main camera they are evaluated every second or third frame,
// with the time they missed.
#include <glm/glm.hpp>

#include "platform/core/Engine.h"

namespace rh {

class Animator;

class AnimationSystem : public EngineSystem {
public:
    // Distances (metres) from the main camera beyond which a picture-only
    // animator is evaluated every second, then every third frame.
    static constexpr float kNearView = 9.0f;
    static constexpr float kFarView = 13.0f;

    explicit AnimationSystem(Engine& engine) : engine_(engine) {}
    void animate(float dt) override;
    // Whether anything draws the scene; unseen-culled animators rest without it.
    void setRendering(bool on) { rendering_ = on; }

private:
    int unseenInterval(const Animator& a) const;

    Engine& engine_;
    bool rendering_ = false;
    std::size_t frame_ = 0;
    bool hasEye_ = false;
    glm::vec3 eye_{0.0f};  // the main camera's position during a pass
};

}  // namespace rh
