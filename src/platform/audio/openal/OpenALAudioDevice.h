#pragma once
// The sound-card backend on OpenAL Soft: clips become static buffers, one-shots
// come from a fixed pool of sources, long-lived sources are plain AL sources.
// Global pause is done source by source (not by pausing the mixer) so that
// isPlaying and the one-shot pool behave exactly as on the null device.
#include <AL/al.h>
#include <AL/alc.h>

#include <chrono>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace rh::audio {

class OpenALAudioDevice final : public AudioDevice {
public:
    // Null, after a logged warning, when no device or context can be had.
    static std::unique_ptr<OpenALAudioDevice> open();
    ~OpenALAudioDevice() override;
    OpenALAudioDevice(const OpenALAudioDevice&) = delete;
    OpenALAudioDevice& operator=(const OpenALAudioDevice&) = delete;

    const char* backendName() const override { return "openal"; }

    ClipId addClip(const PcmData& pcm, const std::string& name) override;
    ClipId addClipFile(const std::string& path, int sampleRate, int channels, std::size_t frames) override;
    const ClipInfo* clipInfo(ClipId clip) const override;

    void playOneShot(ClipId clip, glm::vec3 position, float volume) override;
    int activeOneShots() const override;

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

private:
    using Clock = std::chrono::steady_clock;
    struct Clip {
        ALuint buffer = 0;
        ClipInfo info;
        std::string file;  // samples still to be read from here; empty once read
    };
    struct Voice {
        ALuint source = 0;
        bool busy = false;
        bool held = false;              // started during a pause, not yet audible
        Clock::time_point heldUntil{};  // after this a held one-shot is dropped
        std::uint64_t startOrder = 0;   // oldest is cut off first
    };
    struct Source {
        ALuint al = 0;
        ClipId clip = kNoClip;
        glm::vec3 position{0.0f};
        bool spatial = true;
        bool heldByPause = false;  // frozen or waiting to start until the pause lifts
    };

    OpenALAudioDevice(ALCdevice* device, ALCcontext* context);
    const Clip* findClip(ClipId clip) const;
    // The clip with its samples in a buffer (read now if they were not yet);
    // null when unknown or unreadable.
    const Clip* playableClip(ClipId clip);
    // Samples into a new buffer; 0, with the error logged, when the device refuses them.
    ALuint bufferOf(const PcmData& pcm, const std::string& name);
    Source* findSource(SourceId source);
    Voice& takeVoice();
    void releaseVoice(Voice& voice);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::vector<Clip> clips_;  // ClipId n is clips_[n - 1]
    std::vector<Voice> voices_;
    std::unordered_map<SourceId, Source> sources_;
    SourceId nextSource_ = 1;
    std::uint64_t nextStartOrder_ = 1;
    bool paused_ = false;
    float volume_ = 1.0f;
};

}  // namespace rh::audio
