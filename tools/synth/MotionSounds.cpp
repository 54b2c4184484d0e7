// Body movement: the whoosh of a fast swing (band-passed air noise whose
// pitch rises as the fist passes closest and falls as it leaves) and the
// scuff of a fighter getting up (shoe rubber on canvas, cloth rustle, a foot
// planted).
#include <cmath>

#include "Dsp.h"
#include "Master.h"
#include "Recipes.h"

namespace rh::synth {
namespace {

struct WhooshRecipe {
    float length;
    float lowHz, highHz, endHz;  // band centre: start, at the pass, at the end
    float peakAt;                // fraction of the length
    float q;
    float roughness;  // slow flutter of the air
    std::uint64_t seed;
};

Sound renderWhoosh(const WhooshRecipe& r) {
    Sound s = Sound::mono(std::size_t(secondsToFrames(r.length + 0.05f)));
    Rng rng(r.seed);
    Svf band, band2, body;
    OnePoleLowpass flutterLp;
    flutterLp.setCutoff(35.0f);
    for (std::size_t i = 0; i < s.frames(); ++i) {
        float t = float(i) / float(kRate);
        float x = std::clamp(t / r.length, 0.0f, 1.0f);
        float hz = x < r.peakAt ? lerp(r.lowHz, r.highHz, smoothstep(x / r.peakAt))
                                : lerp(r.highHz, r.endHz, smoothstep((x - r.peakAt) / (1.0f - r.peakAt)));
        band.set(hz, r.q);
        band2.set(hz, r.q);
        body.set(hz * 0.45f, 0.7f);
        float env = bump(t, r.length, r.peakAt);
        env *= env;
        float flutter = 1.0f + r.roughness * flutterLp.process(rng.noise()) * 8.0f;
        float n = rng.noise();
        // Two band-passes in a row: a clear moving pitch rather than a hiss.
        s.left[i] = env * flutter * (band2.bandpass(band.bandpass(n)) + 0.3f * body.bandpass(n));
    }
    removeDc(s);
    normalizePeak(s, 0.8f);
    return s;
}

}  // namespace

Sound renderSwish() { return renderWhoosh({0.26f, 600.0f, 2900.0f, 1100.0f, 0.55f, 1.6f, 0.25f, 0xC1}); }
Sound renderSwash() { return renderWhoosh({0.42f, 380.0f, 1700.0f, 520.0f, 0.45f, 1.3f, 0.4f, 0xC2}); }

Sound renderGetUp() {
    constexpr float kLength = 1.0f;
    Sound s = Sound::mono(std::size_t(secondsToFrames(kLength)));
    Rng rng(0xD1);

    // Cloth rustle: soft noise in sparse, irregular crinkles.
    Svf cloth;
    cloth.set(4200.0f, 0.9f);
    OnePoleLowpass crinkle;
    crinkle.setCutoff(45.0f);
    for (std::size_t i = 0; i < s.frames(); ++i) {
        float t = float(i) / float(kRate);
        float grain = std::max(0.0f, crinkle.process(rng.noise()) * 20.0f - 0.35f);
        s.left[i] += 0.12f * bump(t, 0.8f, 0.3f) * grain * cloth.bandpass(rng.noise());
    }

    // Two shoe scuffs: stick-slip rubber, a rough band of friction noise.
    struct Scuff {
        float at, length, hz, gain;
    };
    for (const Scuff& sc : {Scuff{0.18f, 0.16f, 1400.0f, 0.8f}, Scuff{0.48f, 0.22f, 1100.0f, 1.0f}}) {
        Svf band;
        band.set(sc.hz, 1.4f);
        Svf low;
        low.set(sc.hz * 0.3f, 0.8f);
        std::size_t start = std::size_t(secondsToFrames(sc.at));
        float slip = 0.0f;
        int untilSlip = 0;
        for (int k = 0; k < secondsToFrames(sc.length); ++k) {
            float t = float(k) / float(kRate);
            // The sole grabs and lets go every few milliseconds.
            if (--untilSlip <= 0) {
                untilSlip = int(rng.range(0.002f, 0.007f) * float(kRate));
                slip = rng.range(0.3f, 1.0f);
            }
            slip *= 0.9985f;
            float n = rng.noise();
            float y = slip * (band.bandpass(n) + 0.5f * low.bandpass(n));
            s.left[start + std::size_t(k)] += sc.gain * bump(t, sc.length, 0.3f) * y;
        }
    }

    // The foot planted on the mat.
    Oscillator thud;
    OnePoleLowpass thudNoise;
    thudNoise.setCutoff(500.0f);
    std::size_t plant = std::size_t(secondsToFrames(0.70f));
    for (std::size_t i = plant; i < s.frames(); ++i) {
        float t = float(i - plant) / float(kRate);
        float hz = 60.0f + 50.0f * std::exp(-t / 0.02f);
        s.left[i] +=
            (0.8f * thud.sine(hz) + 0.6f * thudNoise.process(rng.noise())) * attackDecay(t, 0.002f, 0.05f);
    }
    fadeOut(s, 0.08f);
    removeDc(s, 30.0f);
    normalizePeak(s, 0.7f);
    return s;
}

}  // namespace rh::synth
