#pragma once
// Reads RIFF/WAVE files holding 16-bit PCM, mono or stereo. Anything else
// (compressed formats, other bit depths, truncated or garbled files) is
// refused with a reason instead of being guessed at.
#include <optional>
#include <span>
#include <string>

#include "platform/audio/AudioTypes.h"

namespace rh::audio {

// On failure returns nothing and, when `error` is given, says why.
std::optional<PcmData> readWavFile(const std::string& path, std::string* error = nullptr);
std::optional<PcmData> parseWav(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

// The format of a file's samples from its chunk headers alone, with the same
// verdict readWavFile gives the file: a clip is known, checked and timed
// without decoding it.
struct WavFormat {
    int sampleRate = 0;
    int channels = 0;
    std::size_t frames = 0;
};
std::optional<WavFormat> readWavFormat(const std::string& path, std::string* error = nullptr);

}  // namespace rh::audio
