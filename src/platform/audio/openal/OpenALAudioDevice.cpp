/*
 * Plays the game's sounds through OpenAL. One-shots share a fixed pool of voices made at start-up,
 * while long-lived sources each get an OpenAL source of their own under a handle from this class.
 * File clips are decoded into a buffer when a one-shot or a source first asks for them, through
 * playableClip(). Pausing marks what should go on later: held voices carry a deadline, sources a
 * heldByPause flag, and lifting the pause reads those marks. update() has to run regularly to hand
 * finished voices back to the pool.
 */
#include "platform/audio/openal/OpenALAudioDevice.h"

#include <algorithm>

#include "platform/audio/WavReader.h"
#include "platform/core/Log.h"

namespace rh::audio {
namespace {

ALint sourceState(ALuint source) {
    // If the query fails the state stays AL_INITIAL, which callers take as neither playing nor
    // finished.
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

void setPosition(ALuint source, glm::vec3 p) { alSource3f(source, AL_POSITION, p.x, p.y, p.z); }

}  // namespace

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        logWarning("audio: no sound device could be opened; sound is off");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        logWarning("audio: the sound device gave no usable context; sound is off");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // From here the object owns device and context, so the early return below closes both through
    // the destructor.
    std::unique_ptr<OpenALAudioDevice> result(new OpenALAudioDevice(device, context));
    if (result->voices_.empty()) {
        logWarning("audio: the sound device has no sources to play on; sound is off");
        return nullptr;
    }
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    logInfo(std::string("audio: playing through '") + (name ? name : "?") + "'");
    return result;
}

OpenALAudioDevice::OpenALAudioDevice(ALCdevice* device, ALCcontext* context)
    : device_(device), context_(context) {
    // Clears any earlier error, so that the check in the loop speaks for alGenSources alone.
    alGetError();
    for (int i = 0; i < kOneShotVoices; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        // Fewer voices than asked for is fine: the pool keeps those it got, and open() gives up
        // only when there are none.
        if (alGetError() != AL_NO_ERROR) break;
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcei(source, AL_LOOPING, AL_FALSE);
        voices_.push_back({source});
    }
    alListenerf(AL_GAIN, volume_);
}

OpenALAudioDevice::~OpenALAudioDevice() {
    // Sources go before buffers because OpenAL refuses to delete a buffer still attached to a
    // source. The context is then released before it is destroyed, and the device closes last.
    for (Voice& v : voices_) alDeleteSources(1, &v.source);
    for (auto& [id, s] : sources_) alDeleteSources(1, &s.al);
    for (Clip& c : clips_) alDeleteBuffers(1, &c.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

ClipId OpenALAudioDevice::addClip(const PcmData& pcm, const std::string& name) {
    if (pcm.frames() == 0 || pcm.sampleRate <= 0 || (pcm.channels != 1 && pcm.channels != 2)) {
        logError("audio: clip '" + name + "' has no usable samples");
        return kNoClip;
    }
    const ALuint buffer = bufferOf(pcm, name);
    if (!buffer) return kNoClip;
    clips_.push_back({buffer, {name, pcm.sampleRate, pcm.channels, pcm.frames(), pcm.seconds()}, {}});
    return ClipId(clips_.size());
}

ClipId OpenALAudioDevice::addClipFile(const std::string& path, int sampleRate, int channels,
                                      std::size_t frames) {
    // Buffer 0 with a file path means not decoded yet; playableClip() does that on first use.
    clips_.push_back({0, {path, sampleRate, channels, frames, float(frames) / float(sampleRate)}, path});
    return ClipId(clips_.size());
}

const OpenALAudioDevice::Clip* OpenALAudioDevice::playableClip(ClipId clip) {
    if (clip == kNoClip || clip > clips_.size()) return nullptr;
    Clip& c = clips_[clip - 1];
    if (!c.file.empty()) {
        // The path is taken out before reading, so a file is tried once. If it fails, the buffer
        // stays 0 and later calls return nullptr without touching the disk or logging again,
        // though clipInfo() still answers for the clip.
        const std::string file = std::move(c.file);
        c.file.clear();
        std::string why;
        if (std::optional<PcmData> pcm = readWavFile(file, &why))
            c.buffer = bufferOf(*pcm, file);
        else
            logError("audio: cannot load '" + file + "': " + why);
    }
    return c.buffer ? &c : nullptr;
}

ALuint OpenALAudioDevice::bufferOf(const PcmData& pcm, const std::string& name) {
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    ALenum format = pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    // OpenAL copies the samples, so pcm may go afterwards. The size is in bytes: 1000 stereo
    // frames make 1000 * 2 * 2 = 4000.
    alBufferData(buffer, format, pcm.samples.data(),
                 ALsizei(pcm.frames() * std::size_t(pcm.channels) * sizeof(std::int16_t)), pcm.sampleRate);
    // One check covers both calls above. If no buffer was made the name is still 0, and deleting 0
    // does nothing.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        logError("audio: the sound device refused clip '" + name + "'");
        return 0;
    }
    return buffer;
}

const OpenALAudioDevice::Clip* OpenALAudioDevice::findClip(ClipId clip) const {
    if (clip == kNoClip || clip > clips_.size()) return nullptr;
    return &clips_[clip - 1];
}

const ClipInfo* OpenALAudioDevice::clipInfo(ClipId clip) const {
    const Clip* c = findClip(clip);
    return c ? &c->info : nullptr;
}

OpenALAudioDevice::Voice& OpenALAudioDevice::takeVoice() {
    for (Voice& v : voices_)
        if (!v.busy) return v;
    // Needs at least one voice, which open() ensures by refusing a device without them. The lowest
    // startOrder is the sound that began first.
    Voice& oldest = *std::min_element(voices_.begin(), voices_.end(), [](const Voice& a, const Voice& b) {
        return a.startOrder < b.startOrder;
    });
    releaseVoice(oldest);
    return oldest;
}

void OpenALAudioDevice::releaseVoice(Voice& voice) {
    // Stop comes first, since OpenAL will not change the buffer of a playing or paused source.
    // Detaching it leaves the voice ready for the next clip.
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    voice.busy = false;
    voice.held = false;
}

void OpenALAudioDevice::playOneShot(ClipId clip, glm::vec3 position, float volume) {
    const Clip* c = playableClip(clip);
    if (!c) {
        logWarning("audio: one-shot of unknown clip " + std::to_string(clip));
        return;
    }
    Voice& v = takeVoice();
    alSourcei(v.source, AL_BUFFER, ALint(c->buffer));
    setPosition(v.source, position);
    alSourcef(v.source, AL_GAIN, std::max(volume, 0.0f));
    v.busy = true;
    v.startOrder = nextStartOrder_++;
    v.held = paused_;
    if (paused_) {
        // The deadline is one clip length from now: a 0.4 s hit started in a pause is dropped if
        // the pause lasts another 0.4 s or more.
        v.heldUntil = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<float>(c->info.seconds));
    } else {
        alSourcePlay(v.source);
    }
}

int OpenALAudioDevice::activeOneShots() const {
    return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.busy; }));
}

void OpenALAudioDevice::setListener(glm::vec3 position, glm::quat rotation) {
    glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    // OpenAL takes both vectors in one array, forward first; with no rotation that is 0, 0, 1, 0,
    // 1, 0.
    const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

SourceId OpenALAudioDevice::createSource() {
    alGetError();
    ALuint al = 0;
    alGenSources(1, &al);
    if (alGetError() != AL_NO_ERROR) {
        logError("audio: the sound device has no more sources");
        return kNoSource;
    }
    // Callers get this class's own number rather than the OpenAL name, and sources_ maps one to
    // the other.
    SourceId id = nextSource_++;
    sources_[id] = Source{al};
    return id;
}

void OpenALAudioDevice::destroySource(SourceId source) {
    auto it = sources_.find(source);
    if (it == sources_.end()) return;
    alSourceStop(it->second.al);
    alDeleteSources(1, &it->second.al);
    sources_.erase(it);
}

OpenALAudioDevice::Source* OpenALAudioDevice::findSource(SourceId source) {
    auto it = sources_.find(source);
    return it == sources_.end() ? nullptr : &it->second;
}

void OpenALAudioDevice::setSourceClip(SourceId source, ClipId clip) {
    Source* s = findSource(source);
    if (!s) return;
    const Clip* c = playableClip(clip);
    // Stopped before the swap for the same reason as in releaseVoice(). An unknown or unreadable
    // clip attaches buffer 0, which empties the source.
    alSourceStop(s->al);
    alSourcei(s->al, AL_BUFFER, c ? ALint(c->buffer) : 0);
    s->clip = c ? clip : kNoClip;
    s->heldByPause = false;
}

void OpenALAudioDevice::play(SourceId source) {
    Source* s = findSource(source);
    if (!s || s->clip == kNoClip) return;
    if (paused_) {
        // Rewinding makes the later alSourcePlay start at the beginning; a source paused midway
        // would otherwise resume from there.
        alSourceRewind(s->al);
        s->heldByPause = true;
    } else {
        alSourcePlay(s->al);
    }
}

void OpenALAudioDevice::stop(SourceId source) {
    if (Source* s = findSource(source)) {
        alSourceStop(s->al);
        // Without this, lifting the pause would start the stopped source again.
        s->heldByPause = false;
    }
}

bool OpenALAudioDevice::isPlaying(SourceId source) const {
    auto it = sources_.find(source);
    if (it == sources_.end()) return false;
    // During a pause OpenAL reports the source as paused or initial, so the flag answers for it.
    return it->second.heldByPause || sourceState(it->second.al) == AL_PLAYING;
}

void OpenALAudioDevice::setLoop(SourceId source, bool loop) {
    if (Source* s = findSource(source)) alSourcei(s->al, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenALAudioDevice::setSourceVolume(SourceId source, float volume) {
    if (Source* s = findSource(source)) alSourcef(s->al, AL_GAIN, std::max(volume, 0.0f));
}

void OpenALAudioDevice::setSourcePosition(SourceId source, glm::vec3 position) {
    Source* s = findSource(source);
    if (!s) return;
    // Remembered here so that setSourceSpatial() can put the source back after a spell as 2D.
    s->position = position;
    s->spatial = true;
    alSourcei(s->al, AL_SOURCE_RELATIVE, AL_FALSE);
    setPosition(s->al, position);
}

void OpenALAudioDevice::setSourceSpatial(SourceId source, bool spatial) {
    Source* s = findSource(source);
    if (!s) return;
    s->spatial = spatial;
    // A 2D source sits on the listener, so distance and direction vanish.
    alSourcei(s->al, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    setPosition(s->al, spatial ? s->position : glm::vec3(0.0f));
}

void OpenALAudioDevice::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        for (Voice& v : voices_)
            if (v.busy && !v.held) alSourcePause(v.source);
        for (auto& [id, s] : sources_) {
            // Sources that were stopped or had ended get no flag, and so stay silent when the
            // pause lifts.
            if (sourceState(s.al) == AL_PLAYING) {
                alSourcePause(s.al);
                s.heldByPause = true;
            }
        }
        return;
    }
    Clock::time_point now = Clock::now();
    for (Voice& v : voices_) {
        if (!v.busy) continue;
        // Checked here as well as in update(), so an expired hit cannot sound if the pause lifts
        // between two updates.
        if (v.held && now >= v.heldUntil) {
            releaseVoice(v);
            continue;
        }
        v.held = false;
        alSourcePlay(v.source);  // resumes a paused one, starts a held one
    }
    for (auto& [id, s] : sources_) {
        if (!s.heldByPause) continue;
        // Cleared so that isPlaying() goes back to asking OpenAL and notices when the clip ends.
        s.heldByPause = false;
        alSourcePlay(s.al);
    }
}

void OpenALAudioDevice::setVolume(float volume) {
    volume_ = std::max(volume, 0.0f);
    alListenerf(AL_GAIN, volume_);
}

void OpenALAudioDevice::update() {
    Clock::time_point now = Clock::now();
    for (Voice& v : voices_) {
        if (!v.busy) continue;
        // A voice paused midway reports AL_PAUSED rather than AL_STOPPED, so it keeps its place
        // through the pause.
        if (v.held ? now >= v.heldUntil : sourceState(v.source) == AL_STOPPED) releaseVoice(v);
    }
}

}  // namespace rh::audio
