#pragma once
// The sound layer as the rest of the engine sees it. One device per app; the
// OpenAL backend plays through the sound card, the null backend records what
// would have played (tests, headless runs, machines without sound).
//
// Calls come from the game's main thread only.
//
// World conventions follow the game's: metres-ish world units, a listener's
// forward is its rotation applied to +Z and its up is +Y.
//
// Global pause and volume belong to the whole app:
//  - setPaused(true) freezes every playing source and one-shot. A source told
//    to play while paused starts when the pause lifts. A one-shot started while
//    paused waits too, but only for as long as the clip lasts: a hit heard a
//    minute late is worse than a hit not heard.
//  - setVolume scales everything (the listener's gain); it does not unpause.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "platform/audio/AudioTypes.h"

namespace rh::audio {

// How many one-shots sound at once; past this the oldest is cut off.
inline constexpr int kOneShotVoices = 32;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual const char* backendName() const = 0;

    // Clips. loadClip takes a 16-bit PCM WAV; on a file that is not one it
    // logs an error and returns kNoClip. It reads only the file's format: the
    // samples are decoded when the clip first plays (never, on a device
    // without sound). Positional sounds need mono clips (stereo clips play
    // unspatialised, which suits music and ambience).
    ClipId loadClip(const std::string& path);
    virtual ClipId addClip(const PcmData& pcm, const std::string& name) = 0;
    // A checked WAV file whose samples are read when first needed.
    virtual ClipId addClipFile(const std::string& path, int sampleRate, int channels, std::size_t frames) = 0;
    virtual const ClipInfo* clipInfo(ClipId clip) const = 0;

    // Fire-and-forget sound at a world position; `volume` is the source gain
    // (1 = as recorded). An unknown clip logs a warning and plays nothing.
    virtual void playOneShot(ClipId clip, glm::vec3 position, float volume) = 0;
    // One-shots still sounding or waiting out a pause.
    virtual int activeOneShots() const = 0;

    virtual void setListener(glm::vec3 position, glm::quat rotation) = 0;

    // Long-lived sources (music, crowd ambience, anything a component owns).
    // New sources: no clip, gain 1, no loop, positional at the origin.
    virtual SourceId createSource() = 0;
    virtual void destroySource(SourceId source) = 0;
    // Changing the clip stops the source.
    virtual void setSourceClip(SourceId source, ClipId clip) = 0;
    // Starts the clip from its beginning (restarts a playing source).
    virtual void play(SourceId source) = 0;
    virtual void stop(SourceId source) = 0;
    // True from play() until stop() or the clip's end, also while the whole
    // device is paused (the source will go on when the pause lifts).
    virtual bool isPlaying(SourceId source) const = 0;
    virtual void setLoop(SourceId source, bool loop) = 0;
    virtual void setSourceVolume(SourceId source, float volume) = 0;
    // Makes the source positional at this world position.
    virtual void setSourcePosition(SourceId source, glm::vec3 position) = 0;
    // Non-positional (2D): heard the same wherever the listener is. Music.
    virtual void setSourceSpatial(SourceId source, bool spatial) = 0;

    virtual void setPaused(bool paused) = 0;
    virtual bool paused() const = 0;
    // Negative values are taken as 0.
    virtual void setVolume(float volume) = 0;
    virtual float volume() const = 0;

    // Once per frame: frees finished one-shots and drops one-shots that waited
    // out a pause longer than their clip.
    virtual void update() = 0;
};

// Opens the default sound device. Returns nullptr, after a logged warning, when
// none can be opened; the caller then falls back to createNullDevice().
std::unique_ptr<AudioDevice> createOpenALDevice();
std::unique_ptr<AudioDevice> createNullDevice();
// The usual start-up choice: the null device when headless, else OpenAL with
// the null device as fallback. Never returns nullptr.
std::unique_ptr<AudioDevice> createAudioDevice(bool headless);

}  // namespace rh::audio
