#include "platform/audio/WavReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/core/BoundedFile.h"
#include "platform/core/LoadLimits.h"

namespace rh::audio {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// WAV numbers are little-endian; assembling them byte by byte works on any host byte order and at
// unaligned addresses.
std::uint32_t readU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t readU16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

std::optional<PcmData> fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

// Where a file's samples are and what they are, once its chunks are walked
// and its format checked.
struct WavLayout {
    WavFormat format;
    std::size_t dataOffset = 0;
};

// Walks the chunks of a file of `size` bytes; `read(pos, n, out)` copies n
// bytes at pos (false when it cannot). Only the chunk headers and the fmt
// chunk are read, so a file's format is known without reading its samples.
template <class Read>
std::optional<WavLayout> describe(std::size_t size, Read read, std::string* error) {
    std::uint8_t head[12];
    if (size < 12 || !read(0, 12, head) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0) {
        fail(error, "not a RIFF/WAVE file");
        return std::nullopt;
    }
    auto refuse = [&](std::string why) {
        fail(error, std::move(why));
        return std::nullopt;
    };

    bool haveFormat = false, haveData = false;
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::size_t dataOffset = 0, dataSize = 0;

    // Walk the chunks; unknown ones (LIST, fact, cue ...) are skipped.
    std::size_t pos = 12;
    while (pos + 8 <= size) {
        std::uint8_t chunk[8];
        if (!read(pos, 8, chunk)) return refuse("cannot read file");
        std::uint32_t chunkSize = readU32(chunk + 4);
        std::size_t bodyStart = pos + 8;
        std::size_t available = size - bodyStart;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || chunkSize > available) return refuse("truncated fmt chunk");
            std::uint8_t f[40];
            const std::size_t want = std::min<std::size_t>(chunkSize, sizeof f);
            if (!read(bodyStart, want, f)) return refuse("cannot read file");
            format = readU16(f);
            channels = readU16(f + 2);
            rate = readU32(f + 4);
            bits = readU16(f + 14);
            if (format == kFormatExtensible) {
                // The sub-format GUID starts with the plain format code.
                if (chunkSize < 40) return refuse("truncated extensible fmt chunk");
                format = readU16(f + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Writers that stream sometimes leave the size too large; take what is there.
            haveData = true;
            dataOffset = bodyStart;
            dataSize = chunkSize > available ? available : chunkSize;
            if (haveFormat) break;
        }
        // Chunks are padded to an even length.
        std::size_t next = bodyStart + std::size_t(chunkSize) + (chunkSize & 1u);
        if (next <= pos) break;
        pos = next;
    }

    if (!haveFormat) return refuse("no fmt chunk");
    if (!haveData) return refuse("no data chunk");
    if (format != kFormatPcm) return refuse("not PCM (format " + std::to_string(format) + ")");
    if (bits != 16) return refuse("only 16-bit samples are supported, got " + std::to_string(bits));
    if (channels != 1 && channels != 2)
        return refuse("only mono or stereo is supported, got " + std::to_string(channels) + " channels");
    if (rate < 1000 || rate > 192000) return refuse("implausible sample rate " + std::to_string(rate));

    std::size_t frameBytes = std::size_t(channels) * 2;
    std::size_t frames = dataSize / frameBytes;
    if (frames == 0) return refuse("no samples");
    return WavLayout{{int(rate), int(channels), frames}, dataOffset};
}

}  // namespace

std::optional<PcmData> parseWav(std::span<const std::uint8_t> bytes, std::string* error) {
    auto read = [&](std::size_t pos, std::size_t n, std::uint8_t* out) {
        if (pos > bytes.size() || n > bytes.size() - pos) return false;
        std::memcpy(out, bytes.data() + pos, n);
        return true;
    };
    std::optional<WavLayout> layout = describe(bytes.size(), read, error);
    if (!layout) return std::nullopt;
    PcmData pcm;
    pcm.sampleRate = layout->format.sampleRate;
    pcm.channels = layout->format.channels;
    pcm.samples.resize(layout->format.frames * std::size_t(pcm.channels));
    const std::uint8_t* data = bytes.data() + layout->dataOffset;
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = std::int16_t(readU16(data + 2 * i));
    return pcm;
}

std::optional<WavFormat> readWavFormat(const std::string& path, std::string* error) {
    // The checks readBoundedFile makes, before a byte is read: an ordinary
    // file within the cap for sounds (a FIFO or a device is refused at once).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return fail(error, "cannot open file"), std::nullopt;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(error, "cannot read file"), std::nullopt;
    if (!S_ISREG(st.st_mode)) return fail(error, "not a file"), std::nullopt;
    const auto size = static_cast<unsigned long long>(st.st_size);
    if (size > limits::kMaxSoundBytes)
        return fail(error, "file of " + std::to_string(size) + " bytes is larger than " +
                               std::to_string(limits::kMaxSoundBytes)),
               std::nullopt;
    auto read = [&](std::size_t pos, std::size_t n, std::uint8_t* out) {
        return ::pread(fd, out, n, off_t(pos)) == ssize_t(n);
    };
    std::optional<WavLayout> layout = describe(std::size_t(size), read, error);
    if (!layout) return std::nullopt;
    return layout->format;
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
