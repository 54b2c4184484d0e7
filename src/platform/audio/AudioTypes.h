#pragma once
// Handles and clip data shared by every audio backend.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rh::audio {

// Handles are small integers; 0 never names anything, so a default-constructed
// handle is safely "no clip" / "no source".
using ClipId = std::uint32_t;
using SourceId = std::uint32_t;
inline constexpr ClipId kNoClip = 0;
inline constexpr SourceId kNoSource = 0;

// Decoded 16-bit PCM, interleaved when stereo.
struct PcmData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
    float seconds() const { return sampleRate > 0 ? float(frames()) / float(sampleRate) : 0.0f; }
};

// What a backend keeps about a loaded clip (the samples themselves live in the
// backend: an OpenAL buffer, or nowhere for the null device).
struct ClipInfo {
    std::string name;  // file path, or the name given to addClip
    int sampleRate = 0;
    int channels = 0;
    std::size_t frames = 0;
    float seconds = 0.0f;
};

}  // namespace rh::audio
