// Pain cries of a fighter taking a blow: short male grunts. Each is a vowel
// from a pressed voice whose pitch drops as the breath is knocked out, with
// breath noise at the onset and the release.
#include <cmath>
#include <functional>

#include "Master.h"
#include "Recipes.h"
#include "Voice.h"

namespace rh::synth {
namespace {

struct GruntRecipe {
    float length;
    std::function<float(float)> pitch;     // Hz over time
    std::function<Formants(float)> vowel;  // over time
    std::function<float(float)> voiced;    // 0..1 over time
    std::function<float(float)> breath;    // 0..1 over time
    std::function<float(float)> jitter;
    GlottalShape shape;
    std::uint64_t seed;
};

Sound renderGrunt(const GruntRecipe& r) {
    Sound s = Sound::mono(std::size_t(secondsToFrames(r.length)));
    FormantVoice voice(r.seed, r.shape);
    for (std::size_t i = 0; i < s.frames(); ++i) {
        float t = float(i) / float(kRate);
        // Breath is scaled against the pulses, which carry far more energy per sample.
        s.left[i] = voice.process(r.pitch(t), r.vowel(t), r.voiced(t), 3.0f * r.breath(t), r.jitter(t));
    }
    fadeOut(s, 0.03f);
    removeDc(s, 70.0f);
    normalizePeak(s, 0.85f);
    return s;
}

// Rises over `attack`, holds, then falls away between `release` and `end`.
float gate(float t, float attack, float release, float end) {
    if (t < attack) return smoothstep(t / attack);
    if (t < release) return 1.0f;
    return 1.0f - smoothstep((t - release) / (end - release));
}

}  // namespace

// "Uh!": a short, sharp grunt.
Sound renderPain1() {
    return renderGrunt({
        0.40f,
        [](float t) { return 100.0f + 60.0f * std::exp(-t / 0.09f); },
        [](float t) { return mix(vowels::kAh, vowels::kUh, smoothstep(t / 0.2f)); },
        [](float t) { return gate(t, 0.012f, 0.16f, 0.30f); },
        [](float t) {
            return 0.8f * gate(t, 0.005f, 0.02f, 0.06f) + 0.22f * gate(t, 0.005f, 0.25f, 0.38f) +
                   0.5f * gate(t - 0.2f, 0.05f, 0.08f, 0.18f);
        },
        [](float) { return 0.02f; },
        {0.38f, 0.10f},
        0xE1,
    });
}

// "Ugh": longer, the pitch sinks into a creak as the throat closes.
Sound renderPain2() {
    return renderGrunt({
        0.56f,
        [](float t) {
            return t < 0.3f ? 85.0f + 55.0f * std::exp(-t / 0.12f)
                            : 85.0f + 55.0f * std::exp(-0.3f / 0.12f) - 70.0f * (t - 0.3f);
        },
        [](float t) {
            // The tongue rises toward the closure at the end.
            Formants closing = vowels::kUh;
            closing.hz[0] = 380.0f;
            return mix(vowels::kUh, closing, smoothstep((t - 0.30f) / 0.14f));
        },
        [](float t) { return gate(t, 0.018f, 0.36f, 0.46f); },
        [](float t) {
            return 0.2f * gate(t, 0.01f, 0.40f, 0.52f) + 0.6f * gate(t - 0.43f, 0.01f, 0.02f, 0.09f);
        },
        [](float t) { return t < 0.28f ? 0.015f : 0.08f; },
        {0.42f, 0.12f},
        0xE2,
    });
}

// "Hhoof": a breath knocked out, a rounded vowel opening up, an exhale.
Sound renderPain3() {
    return renderGrunt({
        0.62f,
        [](float t) { return 105.0f + 80.0f * std::exp(-t / 0.14f); },
        [](float t) { return mix(vowels::kOo, vowels::kUh, smoothstep((t - 0.08f) / 0.25f)); },
        [](float t) { return gate(t - 0.05f, 0.03f, 0.30f, 0.46f); },
        [](float t) {
            return 1.0f * gate(t, 0.01f, 0.05f, 0.10f) + 0.22f * gate(t, 0.01f, 0.45f, 0.6f) +
                   0.7f * gate(t - 0.36f, 0.06f, 0.1f, 0.24f);
        },
        [](float) { return 0.025f; },
        {0.45f, 0.14f},
        0xE3,
    });
}

}  // namespace rh::synth
