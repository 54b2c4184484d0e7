// The ring bell: a struck metal dome rung three times in quick succession.
// Its partials are inharmonic (a dome is no string), each one a slightly split
// pair that beats, the higher ones dying sooner, which is what makes a bell
// shimmer and then settle on its low hum.
#include <array>

#include "Dsp.h"
#include "Master.h"
#include "Recipes.h"
#include "Reverb.h"

namespace rh::synth {
namespace {

struct Partial {
    float ratio;
    float amp;
    float decay;  // seconds to fall by 1/e
};

// Measured-looking ratios of a small steel dome, fundamental first.
constexpr std::array<Partial, 10> kPartials = {{
    {0.50f, 0.25f, 2.6f},
    {1.00f, 1.00f, 2.2f},
    {1.41f, 0.35f, 1.5f},
    {2.03f, 0.70f, 1.3f},
    {2.74f, 0.55f, 1.0f},
    {3.36f, 0.30f, 0.75f},
    {4.17f, 0.35f, 0.6f},
    {5.43f, 0.22f, 0.42f},
    {6.79f, 0.12f, 0.30f},
    {8.21f, 0.08f, 0.22f},
}};

constexpr float kFundamental = 820.0f;
constexpr float kLength = 3.6f;
constexpr std::array<float, 3> kStrikeTimes = {0.0f, 0.30f, 0.60f};
constexpr std::array<float, 3> kStrikeForce = {1.0f, 0.85f, 0.95f};

}  // namespace

Sound renderBell() {
    Sound s = Sound::mono(std::size_t(secondsToFrames(kLength)));
    Rng rng(0xBE11);
    for (std::size_t k = 0; k < kStrikeTimes.size(); ++k) {
        std::size_t start = std::size_t(secondsToFrames(kStrikeTimes[k]));
        float force = kStrikeForce[k];
        for (const Partial& p : kPartials) {
            // A harder strike brings out the upper partials a little more.
            float amp = p.amp * force * (p.ratio > 2.0f ? force : 1.0f);
            float split = 1.0f + rng.range(0.0008f, 0.0025f);
            float f1 = kFundamental * p.ratio, f2 = f1 * split;
            float phase1 = rng.uniform(), phase2 = rng.uniform();
            for (std::size_t i = start; i < s.frames(); ++i) {
                float t = float(i - start) / float(kRate);
                float env = expDecay(t, p.decay) * std::min(1.0f, t / 0.0008f);
                if (env < 1e-5f && t > 0.01f) break;
                s.left[i] += amp * env * 0.5f *
                             (std::sin(kTwoPi * (f1 * t + phase1)) + std::sin(kTwoPi * (f2 * t + phase2)));
            }
        }
        // The hammer's clack on the metal.
        Svf click;
        click.set(4500.0f, 0.8f);
        for (int i = 0; i < secondsToFrames(0.012f); ++i) {
            float t = float(i) / float(kRate);
            s.left[start + std::size_t(i)] +=
                0.6f * force * expDecay(t, 0.0025f) * click.bandpass(rng.noise());
        }
    }
    applyRoom(s, {0.78f, 0.35f, 0.18f, 1.0f, 0.0f});
    fadeOut(s, 0.6f);
    removeDc(s);
    normalizePeak(s, 0.89f);
    return s;
}

}  // namespace rh::synth
