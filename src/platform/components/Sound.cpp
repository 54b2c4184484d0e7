/*
 * Plays sounds through the engine's audio device, either as one-shots at a position or through the
 * source each AudioSource holds. Both ways turn a clip's name into an id with resolve, backed by a
 * clip registry that is created on first use and kept as an engine service. Without a device
 * nothing sounds and the getters return defaults. AudioSource looks the device up once, in awake,
 * and keeps the pointer.
 */
#include "platform/components/Sound.h"

#include "platform/audio/ClipRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace rh {

namespace sound {

namespace {
audio::ClipRegistry* registry(Engine& engine) {
    if (auto* r = engine.service<audio::ClipRegistry>()) return r;
    auto* device = engine.service<audio::AudioDevice>();
    if (!device) return nullptr;
    return engine.adoptService(std::make_unique<audio::ClipRegistry>(*device));
}
}  // namespace

audio::ClipId resolve(Engine& engine, const SoundClip& clip) {
    // An empty clip and an engine without a device both give kNoClip, so callers have a single
    // value to test.
    if (clip.empty()) return audio::kNoClip;
    auto* r = registry(engine);
    return r ? r->get(clip.name) : audio::kNoClip;
}

void playClipAtPoint(Engine& engine, const SoundClip& clip, const glm::vec3& position, float volume) {
    auto* device = engine.service<audio::AudioDevice>();
    if (!device || clip.empty()) return;
    audio::ClipId id = resolve(engine, clip);
    if (id != audio::kNoClip) device->playOneShot(id, position, volume);
}

void setPaused(Engine& engine, bool p) {
    if (auto* d = engine.service<audio::AudioDevice>()) d->setPaused(p);
}
bool paused(Engine& engine) {
    auto* d = engine.service<audio::AudioDevice>();
    return d && d->paused();
}
void setVolume(Engine& engine, float v) {
    if (auto* d = engine.service<audio::AudioDevice>()) d->setVolume(v);
}
float volume(Engine& engine) {
    auto* d = engine.service<audio::AudioDevice>();
    return d ? d->volume() : 1.0f;
}

}  // namespace sound

RH_DEFINE_COMPONENT(AudioSource)

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("spatial", &AudioSource::spatial);
    t.method("Play", &AudioSource::play).method("Stop", &AudioSource::stop);
}

void AudioSource::awake() {
    device_ = engine().service<audio::AudioDevice>();
    if (!device_) return;
    source_ = device_->createSource();
    // The new source knows nothing of the clip field yet; this resolves it and hands it over.
    setClip(clip);
}

void AudioSource::setClip(const SoundClip& c) {
    clip = c;
    // The field is set even without a device, so a clip chosen before awake is applied there.
    if (!device_) return;
    device_->setSourceClip(source_, sound::resolve(engine(), clip));
}

void AudioSource::onEnable() {
    // Runs at each enabling, so a playOnAwake source that onDisable stopped starts again when it
    // is re-enabled.
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
    if (device_ && source_ != audio::kNoSource) device_->destroySource(source_);
    // Makes a repeated call skip the destroy above.
    source_ = audio::kNoSource;
}

void AudioSource::play() {
    wantPlaying_ = true;
    if (!device_) return;
    // Loop and spatial reach the device only here, so changing them during playback has no effect
    // until the next play. Volume, and the position of a spatial source, are also refreshed by
    // update.
    device_->setLoop(source_, loop);
    device_->setSourceVolume(source_, volume);
    device_->setSourceSpatial(source_, spatial);
    if (spatial) device_->setSourcePosition(source_, transform().position());
    device_->play(source_);
}

void AudioSource::stop() {
    wantPlaying_ = false;
    if (device_) device_->stop(source_);
}

bool AudioSource::isPlaying() const { return device_ && device_->isPlaying(source_); }

void AudioSource::update() {
    if (!device_) return;
    device_->setSourceVolume(source_, volume);
    if (spatial) device_->setSourcePosition(source_, transform().position());
}

}  // namespace rh
