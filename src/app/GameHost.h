#pragma once
// One running copy of the game: the engine with its services (preferences,
// sound, input configuration) and the first scene, stepped frame by frame.
// The window, the headless runner, the simulation tools and the tests all
// drive the game through this.
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/InputRecorder.h"
#include "app/OnlineSetup.h"
#include "app/ScriptPlayer.h"
#include "platform/core/EngineRunner.h"
#include "platform/render/DisplayControl.h"

namespace rh {
class PrefStore;
class HeadlessDisplay;
class AnimationSystem;
class ListenerSystem;
class PhysicsSystem;
namespace audio {
class AudioDevice;
}
}  // namespace rh

namespace rh::app {

class FrameTimeOverlay;

class GameHost {
public:
    explicit GameHost(AppOptions options);
    ~GameHost();

    // Sets up the services and loads the first scene. False with a message.
    bool boot(std::string& err);

    EngineRunner& engine() { return *engine_; }
    PrefStore& prefs() { return *prefs_; }
    audio::AudioDevice& audio() { return *audio_; }
    const AppOptions& options() const { return options_; }
    PhysicsSystem& physics() { return *physics_; }
    AnimationSystem& animation() { return *animation_; }
    FrameTimeOverlay& frameTimes() { return *frameTimes_; }

    // The video options the run opens with: the stored ones, except what
    // the command line gave. A headless run's display already has them.
    VideoSettings launchVideo() const;

    // Tells the engine that something draws the scene (window, screenshot).
    void setRendering(bool on);

    // One frame of dt seconds of real time (headless: 1 / fps).
    void frame(float dt);
    void frame() { frame(1.0f / options_.fps); }
    long framesRun() const { return framesRun_; }

    // The run must stop: bad scene data in a scene change, or an input
    // script line that could not be played. error() says why.
    bool failed() const { return engine_->failed() || (script_ && script_->failed()); }
    std::string error() const;
    ScriptPlayer* script() { return script_.get(); }
    // What the run received; --record writes it when the host goes.
    InputRecorder* recorder() { return recorder_.get(); }
    // The last fight's replay.
    class FightReplay& replay() {
        return *replay_;
    }

private:
    bool installAds(std::string& err);

    AppOptions options_;
    std::unique_ptr<EngineRunner> engine_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<audio::AudioDevice> audio_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<ListenerSystem> listener_;
    std::unique_ptr<PhysicsSystem> physics_;
    std::unique_ptr<FrameTimeOverlay> frameTimes_;
    std::unique_ptr<ScriptPlayer> script_;
    OnlineServices online_;
    std::unique_ptr<class SceneFlags> flags_;
    std::unique_ptr<InputRecorder> recorder_;
    std::unique_ptr<class FightReplay> replay_;
    std::unique_ptr<HeadlessDisplay> display_;
    long framesRun_ = 0;
};

}  // namespace rh::app
