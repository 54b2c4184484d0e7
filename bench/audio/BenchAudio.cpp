// Costs that show up at scene load (decoding the music) and during a fight
// (a burst of hit sounds every frame).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "platform/audio/ClipRegistry.h"
#include "platform/audio/WavReader.h"
#include "platform/audio/null/NullAudioDevice.h"

namespace {

using namespace rh::audio;

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_ParseMusicWav(benchmark::State& state) {
    // Reading happens before the loop, so disk time stays out of the figure.
    auto bytes = fileBytes(ClipRegistry::defaultSoundDirectory() + "/music2.wav");
    for (auto _ : state) {
        auto pcm = parseWav(bytes);
        benchmark::DoNotOptimize(pcm);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_ParseMusicWav)->Unit(benchmark::kMillisecond);

void BM_NullDeviceFrameOfOneShots(benchmark::State& state) {
    NullAudioDevice device;
    // A quarter second of mono silence: 44100 / 4 = 11025 samples.
    PcmData pcm{44100, 1, std::vector<std::int16_t>(44100 / 4, 0)};
    ClipId clip = device.addClip(pcm, "hit");
    for (auto _ : state) {
        for (int i = 0; i < 8; ++i) device.playOneShot(clip, {float(i), 1.0f, 0.0f}, 1.0f);
        device.advance(1.0f / 60.0f);
        device.update();
        // The clip lasts 15 frames of 1/60 s, far longer than the one frame advanced, so the
        // one-shots are cleared here to keep them from carrying over into the next iteration.
        device.clearOneShots();
    }
}
BENCHMARK(BM_NullDeviceFrameOfOneShots);

}  // namespace
