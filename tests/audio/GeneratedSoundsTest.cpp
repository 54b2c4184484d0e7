// The sounds written at build time: every name the game uses is there, in
// the right shape, and is a clean signal (audible, unclipped, centred).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/ClipRegistry.h"
#include "platform/audio/WavReader.h"

namespace rh::audio {
namespace {

// One sound's file name without its extension, its channel count and the range its length must
// fall in, both ends included.
struct Expected {
    const char* name;
    int channels;
    float minSeconds, maxSeconds;
};

// The single effects are mono; the crowd and the music, which loop, are stereo.
constexpr Expected kSounds[] = {
    {"bell", 1, 1.5f, 5.0f},        {"punch1", 1, 0.1f, 0.8f},       {"punch2", 1, 0.1f, 0.8f},
    {"punch3", 1, 0.1f, 0.8f},      {"block1", 1, 0.1f, 0.6f},       {"block2", 1, 0.1f, 0.6f},
    {"guard_break", 1, 0.3f, 1.0f}, {"hardhit_boom", 1, 0.8f, 3.0f}, {"swish", 1, 0.15f, 0.6f},
    {"swash", 1, 0.15f, 0.8f},      {"getup", 1, 0.4f, 1.5f},        {"pain1", 1, 0.2f, 1.0f},
    {"pain2", 1, 0.2f, 1.0f},       {"pain3", 1, 0.2f, 1.0f},        {"crowd_loop", 2, 20.0f, 30.0f},
    {"music1", 2, 60.0f, 90.0f},    {"music2", 2, 60.0f, 90.0f},     {"music3", 2, 60.0f, 90.0f},
};

TEST(GeneratedSounds, EachIsPresentShapedAndClean) {
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        std::string why;
        auto pcm = readWavFile(ClipRegistry::defaultSoundDirectory() + "/" + e.name + ".wav", &why);
        ASSERT_TRUE(pcm) << why;
        EXPECT_EQ(pcm->sampleRate, 44100);
        EXPECT_EQ(pcm->channels, e.channels);
        EXPECT_GE(pcm->seconds(), e.minSeconds);
        EXPECT_LE(pcm->seconds(), e.maxSeconds);

        int peak = 0;
        double sum = 0.0;
        for (std::int16_t s : pcm->samples) {
            // Widened to int before abs, because -32768 has no positive counterpart in 16 bits.
            // The peak is taken over all channels together.
            peak = std::max(peak, std::abs(int(s)));
            sum += s;
        }
        double mean = sum / double(pcm->samples.size());
        // Full scale is 32767, so the peak must pass about a quarter of it and stay a little short
        // of the top.
        EXPECT_GT(peak, 8000) << "too quiet";
        EXPECT_LT(peak, 32000) << "clipped";
        EXPECT_LT(std::abs(mean), 100.0) << "DC offset";
    }
}

// A loop must join its end to its start as smoothly as any two neighbouring
// samples inside it.
TEST(GeneratedSounds, LoopsJoinWithoutAClick) {
    for (const char* name : {"crowd_loop", "music1", "music2", "music3"}) {
        SCOPED_TRACE(name);
        auto pcm = readWavFile(ClipRegistry::defaultSoundDirectory() + "/" + name + ".wav");
        ASSERT_TRUE(pcm);
        const auto& s = pcm->samples;
        const std::size_t ch = std::size_t(pcm->channels), frames = pcm->frames();
        std::vector<int> steps;
        // Compares neighbouring frames of the first channel only; stepping by ch avoids comparing
        // left with right.
        for (std::size_t i = 1; i < frames; ++i) steps.push_back(std::abs(s[i * ch] - s[(i - 1) * ch]));
        std::sort(steps.begin(), steps.end());
        // The step that 99.9% of the others do not exceed. With 1001 frames there are 1000 steps
        // and index 999 is taken; a 20-second loop has 881999 steps and leaves 881 above it.
        int typicalLoud = steps[steps.size() * 999 / 1000];
        // The jump a listener would hear when playback goes from the last frame back to the first.
        int seam = std::abs(s[0] - s[(frames - 1) * ch]);
        EXPECT_LE(seam, typicalLoud);
    }
}

}  // namespace
}  // namespace rh::audio
