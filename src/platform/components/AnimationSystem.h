#pragma once
// Evaluates every active animator once per frame, after the frame's update,
// delayed calls and timed sequences. Animators that only the picture depends
// on (cullWhenUnseen: the crowd) rest while nothing draws the scene, and
// away from the main camera they are evaluated every second or third frame,
// with the time they missed. Whether an animator is picture-only is read
// when it joins the scene.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SpentTime.h"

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
    // Time in the animators' evaluation.
    SpentTime& spent() { return spent_; }

private:
    int unseenInterval(const Animator& a) const;
    // Sorts the engine's animators into those the game depends on and the
    // picture-only ones, when components joined or left since the last time.
    void refreshLists();
    void evaluate(std::vector<Animator*>& list, bool pictureOnly, float dt);

    Engine& engine_;
    bool rendering_ = false;
    std::size_t frame_ = 0;
    bool hasEye_ = false;
    glm::vec3 eye_{0.0f};  // the main camera's position during a pass
    std::uint64_t listedGeneration_ = ~0ull;
    std::vector<Animator*> gameAnimators_;
    std::vector<Animator*> pictureAnimators_;
    SpentTime spent_;
};

}  // namespace rh
