#pragma once
// Sound as the game's components use it: one-shot sounds at a world position,
// the app-wide pause and volume, and audio sources for music and ambience.
#include <glm/glm.hpp>

#include "platform/audio/AudioDevice.h"
#include "platform/core/SoundClip.h"
#include "platform/core/TypeInfo.h"

namespace rh {

class Engine;

namespace sound {
// Plays the clip once at the position with the volume; an empty clip or an
// engine without sound plays nothing.
void playClipAtPoint(Engine& engine, const SoundClip& clip, const glm::vec3& position, float volume);
void setPaused(Engine& engine, bool paused);
bool paused(Engine& engine);
void setVolume(Engine& engine, float volume);
float volume(Engine& engine);
audio::ClipId resolve(Engine& engine, const SoundClip& clip);
}  // namespace sound

class AudioSource : public Component {
    RH_COMPONENT(AudioSource)
public:
    static void describe(TypeBuilder<AudioSource>& t);

    SoundClip clip;
    bool playOnAwake = false;
    bool loop = false;
    float volume = 1.0f;
    bool spatial = false;  // false: heard the same everywhere (music)

    void play();
    void stop();
    bool isPlaying() const;
    void setClip(const SoundClip& c);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

private:
    audio::AudioDevice* device_ = nullptr;
    audio::SourceId source_ = audio::kNoSource;
    bool wantPlaying_ = false;
};

}  // namespace rh
