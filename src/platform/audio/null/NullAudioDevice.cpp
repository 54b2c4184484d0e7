/*
 * Plays sound on paper: clips are kept as format data, sources as plain state, and one-shots as
 * voices with a length and two clocks. playOneShot() both logs a lasting record and adds a voice,
 * and the record stays when the voice is cut off or ends. Time passes in advance(), which moves
 * playheads and voice clocks, while update() clears out the voices that have run their course. A
 * pause stops the playheads but leaves sources marked as playing.
 */
#include "platform/audio/null/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace rh::audio {

ClipId NullAudioDevice::addClip(const PcmData& pcm, const std::string& name) {
    if (pcm.frames() == 0 || pcm.sampleRate <= 0) {
        logError("audio: clip '" + name + "' has no samples");
        return kNoClip;
    }
    clips_.push_back({name, pcm.sampleRate, pcm.channels, pcm.frames(), pcm.seconds()});
    // The size after the push is the handle, so the first clip gets 1 and 0 stays free for
    // kNoClip.
    return ClipId(clips_.size());
}

ClipId NullAudioDevice::addClipFile(const std::string& path, int sampleRate, int channels,
                                    std::size_t frames) {
    // The rate must be above zero here; loadClip passes one that the WAV reader has checked.
    clips_.push_back({path, sampleRate, channels, frames, float(frames) / float(sampleRate)});
    return ClipId(clips_.size());
}

const ClipInfo* NullAudioDevice::clipInfo(ClipId clip) const {
    if (clip == kNoClip || clip > clips_.size()) return nullptr;
    // Points into clips_, so it holds only until another clip is added and the vector may move.
    return &clips_[clip - 1];
}

float NullAudioDevice::clipSeconds(ClipId clip) const {
    const ClipInfo* info = clipInfo(clip);
    return info ? info->seconds : 0.0f;
}

void NullAudioDevice::playOneShot(ClipId clip, glm::vec3 position, float volume) {
    if (!clipInfo(clip)) {
        logWarning("audio: one-shot of unknown clip " + std::to_string(clip));
        return;
    }
    oneShots_.push_back({clip, position, std::max(volume, 0.0f), paused_, volume_});
    // Voices are appended in start order, so the front is the oldest: with 32 sounding, the 33rd
    // pushes out the first.
    if (int(voices_.size()) >= kOneShotVoices) voices_.erase(voices_.begin());
    voices_.push_back({clipSeconds(clip), 0.0f, 0.0f, paused_});
}

void NullAudioDevice::setListener(glm::vec3 position, glm::quat rotation) {
    listenerPosition_ = position;
    listenerRotation_ = rotation;
}

SourceId NullAudioDevice::createSource() {
    SourceId id = nextSource_++;
    sources_[id] = NullSourceState{};
    return id;
}

void NullAudioDevice::destroySource(SourceId source) { sources_.erase(source); }

NullSourceState* NullAudioDevice::find(SourceId source) {
    auto it = sources_.find(source);
    return it == sources_.end() ? nullptr : &it->second;
}

const NullSourceState* NullAudioDevice::sourceState(SourceId source) const {
    auto it = sources_.find(source);
    return it == sources_.end() ? nullptr : &it->second;
}

void NullAudioDevice::setSourceClip(SourceId source, ClipId clip) {
    if (NullSourceState* s = find(source)) {
        // An unknown clip leaves the source empty, and play() will then not start it.
        s->clip = clipInfo(clip) ? clip : kNoClip;
        s->playing = false;
        s->playhead = 0.0f;
    }
}

void NullAudioDevice::play(SourceId source) {
    NullSourceState* s = find(source);
    if (!s) return;
    // Counted before the clip is looked at, so a play() on an empty source still shows in
    // playCount.
    ++s->playCount;
    s->playhead = 0.0f;
    s->playing = s->clip != kNoClip;
}

void NullAudioDevice::stop(SourceId source) {
    if (NullSourceState* s = find(source)) {
        s->playing = false;
        s->playhead = 0.0f;
    }
}

bool NullAudioDevice::isPlaying(SourceId source) const {
    const NullSourceState* s = sourceState(source);
    return s && s->playing;
}

void NullAudioDevice::setLoop(SourceId source, bool loop) {
    if (NullSourceState* s = find(source)) s->loop = loop;
}

void NullAudioDevice::setSourceVolume(SourceId source, float volume) {
    if (NullSourceState* s = find(source)) s->volume = std::max(volume, 0.0f);
}

void NullAudioDevice::setSourcePosition(SourceId source, glm::vec3 position) {
    if (NullSourceState* s = find(source)) {
        s->position = position;
        s->spatial = true;
    }
}

void NullAudioDevice::setSourceSpatial(SourceId source, bool spatial) {
    if (NullSourceState* s = find(source)) s->spatial = spatial;
}

void NullAudioDevice::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!paused) {
        // One-shots that started in the pause play from their start, unless
        // the pause outlasted them.
        std::erase_if(voices_, [](const Voice& v) { return v.held && v.waited >= v.length; });
        // Survivors now age by elapsed, which is still 0 for a sound started in the pause.
        for (Voice& v : voices_) v.held = false;
    }
}

void NullAudioDevice::setVolume(float volume) { volume_ = std::max(volume, 0.0f); }

void NullAudioDevice::update() {
    std::erase_if(voices_,
                  [](const Voice& v) { return v.held ? v.waited >= v.length : v.elapsed >= v.length; });
}

void NullAudioDevice::advance(float seconds) {
    if (seconds <= 0.0f) return;
    for (Voice& v : voices_) {
        if (v.held)
            v.waited += seconds;
        else if (!paused_)
            v.elapsed += seconds;
    }
    if (paused_) return;
    for (auto& [id, s] : sources_) {
        if (!s.playing) continue;
        float length = clipSeconds(s.clip);
        s.playhead += seconds;
        if (s.playhead < length) continue;
        if (s.loop && length > 0.0f) {
            // Keeps the overshoot so the loop stays in time: a 2 s clip at 1.5 s, advanced by 3 s,
            // reaches 4.5 s and wraps to 0.5 s.
            s.playhead = std::fmod(s.playhead, length);
        } else {
            s.playing = false;
            s.playhead = 0.0f;
        }
    }
}

}  // namespace rh::audio
