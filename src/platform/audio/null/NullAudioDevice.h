#pragma once
// An audio device without sound: keeps the full state that a real device
// would (clips, sources, pause, volume) and records every one-shot, so tests
// and headless runs can check what the player would have heard. Its clock
// only moves through advance(), which keeps tests deterministic.
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace rh::audio {

struct OneShotRecord {
    ClipId clip = kNoClip;
    glm::vec3 position{0.0f};
    float volume = 0.0f;
    bool paused = false;        // the device was paused when it was started
    float globalVolume = 1.0f;  // the device's volume when it was started
};

struct NullSourceState {
    ClipId clip = kNoClip;
    bool playing = false;  // as isPlaying() reports it
    bool loop = false;
    bool spatial = true;
    float volume = 1.0f;
    glm::vec3 position{0.0f};
    float playhead = 0.0f;  // seconds into the clip
    int playCount = 0;      // times play() was called
};

class NullAudioDevice final : public AudioDevice {
public:
    const char* backendName() const override { return "null"; }

    ClipId addClip(const PcmData& pcm, const std::string& name) override;
    // Nothing is ever played, so nothing is decoded: the format is enough.
    ClipId addClipFile(const std::string& path, int sampleRate, int channels, std::size_t frames) override;
    const ClipInfo* clipInfo(ClipId clip) const override;

    void playOneShot(ClipId clip, glm::vec3 position, float volume) override;
    int activeOneShots() const override { return int(voices_.size()); }

    void setListener(glm::vec3 position, glm::quat rotation) override;

    SourceId createSource() override;
    void destroySource(SourceId source) override;
    void setSourceClip(SourceId source, ClipId clip) override;
    void play(SourceId source) override;
    void stop(SourceId source) override;
    bool isPlaying(SourceId source) const override;
    void setLoop(SourceId source, bool loop) override;
    void setSourceVolume(SourceId source, float volume) override;
    void setSourcePosition(SourceId source, glm::vec3 position) override;
    void setSourceSpatial(SourceId source, bool spatial) override;

    void setPaused(bool paused) override;
    bool paused() const override { return paused_; }
    void setVolume(float volume) override;
    float volume() const override { return volume_; }

    void update() override;

    // --- test and headless inspection ---
    // Moves the device clock: playing sources and one-shots run on while not
    // paused; one-shots waiting out a pause age either way.
    void advance(float seconds);
    const std::vector<OneShotRecord>& oneShots() const { return oneShots_; }
    void clearOneShots() { oneShots_.clear(); }
    const NullSourceState* sourceState(SourceId source) const;
    glm::vec3 listenerPosition() const { return listenerPosition_; }
    glm::quat listenerRotation() const { return listenerRotation_; }

private:
    struct Voice {
        float length = 0.0f;
        float elapsed = 0.0f;  // played while unpaused
        float waited = 0.0f;   // spent held by a pause it was started in
        bool held = false;
    };
    NullSourceState* find(SourceId source);
    float clipSeconds(ClipId clip) const;

    std::vector<ClipInfo> clips_;  // ClipId n is clips_[n - 1]
    std::unordered_map<SourceId, NullSourceState> sources_;
    SourceId nextSource_ = 1;
    std::vector<Voice> voices_;
    std::vector<OneShotRecord> oneShots_;
    glm::vec3 listenerPosition_{0.0f};
    glm::quat listenerRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool paused_ = false;
    float volume_ = 1.0f;
};

}  // namespace rh::audio
