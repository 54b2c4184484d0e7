#pragma once
// Builds WAV files byte by byte, so tests can feed the reader exactly the
// header they mean to, broken or not.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace rh::audio::test {

struct WavBytes {
    std::vector<std::uint8_t> bytes;

    WavBytes& tag(const char* t) {
        bytes.insert(bytes.end(), t, t + 4);
        return *this;
    }
    WavBytes& u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(v >> (8 * i)));
        return *this;
    }
    WavBytes& u16(std::uint16_t v) {
        bytes.push_back(std::uint8_t(v));
        bytes.push_back(std::uint8_t(v >> 8));
        return *this;
    }
    WavBytes& samples(const std::vector<std::int16_t>& s) {
        for (std::int16_t v : s) u16(std::uint16_t(v));
        return *this;
    }
    // The 16-byte body of a plain fmt chunk.
    WavBytes& fmt(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
        tag("fmt ").u32(16).u16(format).u16(channels).u32(rate);
        u32(rate * channels * bits / 8).u16(std::uint16_t(channels * bits / 8)).u16(bits);
        return *this;
    }
    WavBytes& riffHeader() { return tag("RIFF").u32(0).tag("WAVE"); }
    // Patches the RIFF size once the body is complete.
    WavBytes& done() {
        std::uint32_t size = std::uint32_t(bytes.size() - 8);
        for (int i = 0; i < 4; ++i) bytes[4 + std::size_t(i)] = std::uint8_t(size >> (8 * i));
        return *this;
    }
    void write(const std::filesystem::path& path) const {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
};

inline WavBytes pcmWav(std::uint16_t channels, std::uint32_t rate, const std::vector<std::int16_t>& samples) {
    WavBytes w;
    w.riffHeader()
        .fmt(1, channels, rate, 16)
        .tag("data")
        .u32(std::uint32_t(samples.size() * 2))
        .samples(samples);
    return w.done();
}

// A scratch folder removed when the test ends.
class TempDir {
public:
    explicit TempDir(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("rh_audio_" + name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace rh::audio::test
