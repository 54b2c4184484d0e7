/*
 * Encodes a sound as 16-bit PCM WAV. The 44-byte header and the samples, left before right in each
 * stereo frame, are gathered in memory and then written in one call. Numbers go out low byte first
 * by shifting, so the bytes don't depend on the host's byte order.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "Dsp.h"
#include "Sound.h"

namespace rh::synth {
namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

std::int16_t toPcm(float x, Rng& dither) {
    // Triangular dither keeps quiet tails from turning into buzzing steps.
    float d = (dither.uniform() - dither.uniform()) / 32768.0f;
    // Clamped after the dither, since noise on a full-scale sample could otherwise pass the 16-bit
    // range; 1.0 becomes 32767 and -1.0 becomes -32767.
    float v = std::clamp(x + d, -1.0f, 1.0f);
    return std::int16_t(std::lround(v * 32767.0f));
}

}  // namespace

bool writeWav16(const std::string& path, const Sound& sound) {
    const std::uint16_t channels = sound.stereo() ? 2 : 1;
    const std::uint32_t dataBytes = std::uint32_t(sound.frames() * channels * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts what follows this field: the 44 header bytes less the first 8, plus the samples.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, kRate);
    put32(out, kRate * channels * 2u);
    put16(out, std::uint16_t(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    // A fixed seed makes the same sound encode to the same bytes.
    Rng dither(0xD17E5);
    for (std::size_t i = 0; i < sound.frames(); ++i) {
        put16(out, std::uint16_t(toPcm(sound.left[i], dither)));
        if (channels == 2) put16(out, std::uint16_t(toPcm(sound.right[i], dither)));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    return bool(file);
}

}  // namespace rh::synth
