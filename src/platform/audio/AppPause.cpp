#include "platform/audio/AppPause.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"

namespace rh::audio {

namespace {
// What the sound was before the app pause, kept with the engine.
struct SoundBeforePause {
    bool paused = false;
};
}  // namespace

void setAppPaused(Engine& engine, bool paused) {
    if (engine.appPaused() == paused) return;
    auto* memo = engine.service<SoundBeforePause>();
    if (!memo) memo = engine.adoptService(std::make_unique<SoundBeforePause>());
    AudioDevice* device = engine.service<AudioDevice>();
    if (paused) {
        memo->paused = device && device->paused();
        if (device) device->setPaused(true);
    } else if (device) {
        device->setPaused(memo->paused);
    }
    engine.setAppPaused(paused);
}

}  // namespace rh::audio
