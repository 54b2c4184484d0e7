/*
 * Checks a clip's WAV format before a backend hears of it, and picks the backend at start-up. A
 * file that fails the check is logged and goes no further, so a loaded clip reaches addClipFile
 * with a sample rate it can divide by.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/WavReader.h"
#include "platform/audio/null/NullAudioDevice.h"
#include "platform/audio/openal/OpenALAudioDevice.h"
#include "platform/core/Log.h"

namespace rh::audio {

ClipId AudioDevice::loadClip(const std::string& path) {
    std::string why;
    std::optional<WavFormat> format = readWavFormat(path, &why);
    if (!format) {
        logError("audio: cannot load '" + path + "': " + why);
        return kNoClip;
    }
    return addClipFile(path, format->sampleRate, format->channels, format->frames);
}

std::unique_ptr<AudioDevice> createOpenALDevice() { return OpenALAudioDevice::open(); }

std::unique_ptr<AudioDevice> createNullDevice() { return std::make_unique<NullAudioDevice>(); }

std::unique_ptr<AudioDevice> createAudioDevice(bool headless) {
    if (!headless) {
        // The OpenAL side has already logged why it failed, so falling through needs no message.
        if (std::unique_ptr<AudioDevice> device = createOpenALDevice()) return device;
    }
    return createNullDevice();
}

}  // namespace rh::audio
