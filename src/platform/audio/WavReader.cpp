#include "platform/audio/WavReader.h"

#include <cstring>

#include "platform/core/BoundedFile.h"
#include "platform/core/LoadLimits.h"

namespace rh::audio {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint32_t readU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t readU16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

std::optional<PcmData> fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

}  // namespace

std::optional<PcmData> parseWav(std::span<const std::uint8_t> bytes, std::string* error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail(error, "not a RIFF/WAVE file");

    bool haveFormat = false;
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;

    // Walk the chunks; unknown ones (LIST, fact, cue ...) are skipped.
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        std::uint32_t size = readU32(chunk + 4);
        std::size_t bodyStart = pos + 8;
        std::size_t available = bytes.size() - bodyStart;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available) return fail(error, "truncated fmt chunk");
            const std::uint8_t* f = chunk + 8;
            format = readU16(f);
            channels = readU16(f + 2);
            rate = readU32(f + 4);
            bits = readU16(f + 14);
            if (format == kFormatExtensible) {
                // The sub-format GUID starts with the plain format code.
                if (size < 40) return fail(error, "truncated extensible fmt chunk");
                format = readU16(f + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Writers that stream sometimes leave the size too large; take what is there.
            data = chunk + 8;
            dataSize = size > available ? available : size;
            if (haveFormat) break;
        }
        // Chunks are padded to an even length.
        std::size_t next = bodyStart + std::size_t(size) + (size & 1u);
        if (next <= pos) break;
        pos = next;
    }

    if (!haveFormat) return fail(error, "no fmt chunk");
    if (!data) return fail(error, "no data chunk");
    if (format != kFormatPcm) return fail(error, "not PCM (format " + std::to_string(format) + ")");
    if (bits != 16) return fail(error, "only 16-bit samples are supported, got " + std::to_string(bits));
    if (channels != 1 && channels != 2)
        return fail(error, "only mono or stereo is supported, got " + std::to_string(channels) + " channels");
    if (rate < 1000 || rate > 192000) return fail(error, "implausible sample rate " + std::to_string(rate));

    std::size_t frameBytes = std::size_t(channels) * 2;
    std::size_t frames = dataSize / frameBytes;
    if (frames == 0) return fail(error, "no samples");

    PcmData pcm;
    pcm.sampleRate = int(rate);
    pcm.channels = channels;
    pcm.samples.resize(frames * channels);
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = std::int16_t(readU16(data + 2 * i));
    return pcm;
}

std::optional<PcmData> readWavFile(const std::string& path, std::string* error) {
    std::vector<std::uint8_t> bytes;
    std::string err;
    // The caller names the file.
    if (!readBoundedFile(path, limits::kMaxSoundBytes, bytes, err))
        return fail(error, err.substr(path.size() + 2));
    return parseWav(bytes, error);
}

}  // namespace rh::audio
