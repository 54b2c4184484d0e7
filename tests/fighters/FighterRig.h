#pragma once
// Two fighters built by hand in a bare engine, for the fighter tests:
// "A" (the local player, at the origin, facing +Z) and "B" (its opponent,
// in front of it, facing A), a match manager tagged "GameSettings" that has
// chosen them and is then switched off so its match rules stay out of the
// way, and a fight camera rig carried by A's UserCam. Without the animation
// system (the default) animator parameters and states stay as a test sets
// them; with it, the shipped fighter clips play and call their events.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "fighters/AIControlInput.h"
#include "fighters/AudioControl.h"
#include "fighters/HitReaction.h"
#include "fighters/IKControl.h"
#include "fighters/User_StateModifier.h"
#include "fighters/User_Stats.h"
#include "match/CameraRig.h"
#include "match/FKManage.h"
#include "platform/audio/null/NullAudioDevice.h"
#include "platform/components/AnimationSystem.h"
#include "platform/components/Animator.h"
#include "platform/components/Puppet.h"
#include "platform/core/EngineRunner.h"

namespace rh::test {

struct RigOptions {
    float distance = 0.8f;            // B's distance in front of A
    bool opponentIsComputer = false;  // B carries AIControlInput
    bool animationSystem = false;
};

class FighterRig {
public:
    explicit FighterRig(RigOptions options = {});
    ~FighterRig();

    EngineRunner engine;
    audio::NullAudioDevice* audio = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* cam = nullptr;

    // One frame of 0.02 s of real time: one physics step at time scale 1.
    void frame(float realDt = 0.02f) { engine.runFrame(realDt); }
    void frames(int n, float realDt = 0.02f) {
        for (int i = 0; i < n; ++i) frame(realDt);
    }

    FKManage& manager() const { return *manager_; }
    CameraRig& rig() const { return *cam->getComponent<CameraRig>(); }
    static User_Stats& stats(GameObject* f) { return *f->getComponent<User_Stats>(); }
    static HitReaction& hit(GameObject* f) { return *f->getComponent<HitReaction>(); }
    static Animator& anim(GameObject* f) { return *f->getComponent<Animator>(); }
    AIControlInput& ai() const { return *b->getComponent<AIControlInput>(); }

    // How many one-shots of the named clip were started, and at what volume
    // the last one was.
    int played(const std::string& clip) const;
    float lastVolume(const std::string& clip) const;
    int totalPlayed() const { return int(audio->oneShots().size()); }

private:
    std::unique_ptr<AnimationSystem> animation_;
    FKManage* manager_ = nullptr;
};

// Declared fields, including private ones, as the dump shows them.
nlohmann::json fieldOf(const Component& c, const std::string& name);
void setField(Component& c, const std::string& name, const nlohmann::json& value);

}  // namespace rh::test
