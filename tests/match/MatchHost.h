#pragma once
// A real fight scene running headless, with its own preference store in a
// fresh temporary folder, for the match tests.
#include <filesystem>
#include <functional>
#include <string>

#include "app/GameHost.h"
#include "fighters/User_Stats.h"
#include "match/CameraRig.h"
#include "match/FKManage.h"
#include "platform/audio/null/NullAudioDevice.h"
#include "platform/components/Camera.h"
#include "platform/components/Sound.h"
#include "platform/core/EngineRunner.h"
#include "platform/prefs/PrefStore.h"

namespace rh::test {

class MatchHost {
public:
    using Preset = std::function<void(PrefStore&)>;

    // Writes the preset values into the store before the scene loads.
    MatchHost(std::string scene, const Preset& preset = {}, std::uint64_t seed = 7, float fps = 60.0f);
    ~MatchHost();
    MatchHost(const MatchHost&) = delete;
    MatchHost& operator=(const MatchHost&) = delete;

    // Loads the scene; the first frame has not run yet.
    bool boot(std::string& err);
    // Set before boot: full-screen ads without their frequency cap (--ads uncapped).
    bool adsUncapped = false;
    // Set before boot: the window's size in pixels (0: the headless default).
    glm::ivec2 screen{0, 0};

    app::GameHost& host() { return *host_; }
    EngineRunner& engine() { return host_->engine(); }
    PrefStore& prefs() { return host_->prefs(); }
    audio::NullAudioDevice& audio();

    void frame() { host_->frame(); }
    void frame(float dt) { host_->frame(dt); }
    void frames(int n, float dt);
    void frames(int n) { frames(n, 1.0f / fps_); }
    // Runs frames of dt until the condition holds; false after maxFrames.
    bool runUntil(const std::function<bool()>& done, int maxFrames, float dt);

    FKManage& manager();
    CameraRig& rig();
    User_Stats* stats(GameObject* fighter) const;
    User_Stats& local() { return *stats(manager().LocalPlayer.get()); }
    User_Stats& enemy() { return *stats(manager().Enemy.get()); }
    Camera& mainCamera();

    // Frames of dt until the round has run its first frame: the frame that
    // raises RoundStarted, then the one on which the bell rings and the clock starts.
    bool startRound(float dt = 0.25f);
    // One-shots of the named clip recorded so far.
    int oneShotsOf(const std::string& clip);

private:
    std::filesystem::path dir_;
    std::string scene_;
    std::uint64_t seed_;
    float fps_;
    std::unique_ptr<app::GameHost> host_;
};

}  // namespace rh::test
