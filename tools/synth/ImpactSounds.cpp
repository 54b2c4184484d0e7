// Glove impacts. A landed punch is a body thump (a sine whose pitch falls
// fast, like a struck drum head) under a short burst of leather slap; a
// blocked punch is the same recipe with the low end and the slap padded away.
// The hard-hit boom is a cinematic sub drop layered under a big hit.
#include <cmath>

#include "Dsp.h"
#include "Master.h"
#include "Recipes.h"
#include "Reverb.h"

namespace rh::synth {
namespace {

struct ImpactRecipe {
    float length;
    float thumpFrom, thumpTo;  // Hz, gliding down over glideTime
    float glideTime;
    float thumpDecay;
    float thumpGain;
    float slapCutoff;  // low-pass of the noise burst
    float slapDecay;
    float slapGain;
    float smackHz;  // band of the leather slap
    float smackGain;
    float echoDelay;  // a second, softer contact (glove settling); 0 = none
    float drive;      // saturation of the body
    float peak;
    std::uint64_t seed;
};

Sound renderImpact(const ImpactRecipe& r) {
    Sound s = Sound::mono(std::size_t(secondsToFrames(r.length)));
    Rng rng(r.seed);
    auto hit = [&](float at, float force) {
        Oscillator body;
        Svf slap;
        slap.set(r.slapCutoff, 0.7f);
        OnePoleLowpass slapSoft;
        slapSoft.setCutoff(r.slapCutoff * 1.5f);
        Svf smack;
        smack.set(r.smackHz, 1.2f);
        std::size_t start = std::size_t(secondsToFrames(at));
        for (std::size_t i = start; i < s.frames(); ++i) {
            float t = float(i - start) / float(kRate);
            float hz = r.thumpTo + (r.thumpFrom - r.thumpTo) * std::exp(-t / r.glideTime);
            float thump = body.sine(hz) * attackDecay(t, 0.0015f, r.thumpDecay);
            float noise = rng.noise();
            float burst = slapSoft.process(slap.lowpass(noise)) * attackDecay(t, 0.0004f, r.slapDecay);
            float smk = smack.bandpass(noise) * attackDecay(t, 0.0003f, r.slapDecay * 0.6f);
            float y = r.thumpGain * std::tanh(r.drive * thump) / std::tanh(r.drive) + r.slapGain * burst +
                      r.smackGain * smk;
            s.left[i] += force * y;
        }
    };
    hit(0.0f, 1.0f);
    if (r.echoDelay > 0.0f) hit(r.echoDelay, 0.35f);
    fadeOut(s, 0.05f);
    removeDc(s, 25.0f);
    normalizePeak(s, r.peak);
    return s;
}

}  // namespace

Sound renderPunch1() {
    return renderImpact({0.40f, 150.0f, 55.0f, 0.030f, 0.090f, 1.0f, 2600.0f, 0.022f, 0.9f, 1100.0f, 0.6f,
                         0.0f, 1.8f, 0.89f, 0xA1});
}
Sound renderPunch2() {
    // Crisper: more slap, a higher body, a quick glove settle.
    return renderImpact({0.35f, 175.0f, 68.0f, 0.022f, 0.070f, 0.9f, 3800.0f, 0.018f, 1.1f, 1500.0f, 0.9f,
                         0.011f, 2.2f, 0.89f, 0xA2});
}
Sound renderPunch3() {
    // Heavier body shot: lower and longer, muffled slap.
    return renderImpact({0.50f, 125.0f, 46.0f, 0.040f, 0.120f, 1.1f, 1700.0f, 0.032f, 0.7f, 800.0f, 0.45f,
                         0.0f, 2.6f, 0.89f, 0xA3});
}
Sound renderBlock1() {
    return renderImpact({0.28f, 240.0f, 140.0f, 0.015f, 0.040f, 0.7f, 900.0f, 0.028f, 0.55f, 600.0f, 0.2f,
                         0.0f, 1.2f, 0.70f, 0xB1});
}
Sound renderBlock2() {
    return renderImpact({0.30f, 200.0f, 120.0f, 0.018f, 0.050f, 0.7f, 700.0f, 0.035f, 0.5f, 480.0f, 0.15f,
                         0.016f, 1.2f, 0.66f, 0xB2});
}

Sound renderGuardBreak() {
    // The guard giving way: a blocked blow's clack driven through, then a
    // deep body thud and the glove's second, looser contact.
    Sound s = renderImpact({0.55f, 230.0f, 60.0f, 0.050f, 0.160f, 1.1f, 1200.0f, 0.045f, 0.8f, 650.0f, 0.5f,
                            0.085f, 3.0f, 0.89f, 0xB3});
    applyRoom(s, {0.5f, 0.4f, 0.08f, 1.0f, 0.0f});
    normalizePeak(s, 0.89f);
    return s;
}

Sound renderHardHitBoom() {
    constexpr float kLength = 2.2f;
    Sound s = Sound::mono(std::size_t(secondsToFrames(kLength)));
    Rng rng(0xB00B);
    Oscillator sub, sub2;
    OnePoleLowpass rumbleLp, rumbleLp2, crackLp;
    rumbleLp.setCutoff(180.0f);
    rumbleLp2.setCutoff(180.0f);
    crackLp.setCutoff(5000.0f);
    for (std::size_t i = 0; i < s.frames(); ++i) {
        float t = float(i) / float(kRate);
        // The drop: from a punchy 120 Hz down to a 30 Hz rumble.
        float hz = 30.0f + 90.0f * std::exp(-t / 0.16f);
        float body = sub.sine(hz) + 0.3f * sub2.sine(hz * 2.0f);
        body *= attackDecay(t, 0.004f, 0.55f);
        body = std::tanh(2.5f * body) / std::tanh(2.5f);  // harmonics that small speakers can play
        float rumble = rumbleLp2.process(rumbleLp.process(rng.noise())) * 6.0f * attackDecay(t, 0.01f, 0.45f);
        float crack = crackLp.process(rng.noise()) * attackDecay(t, 0.0005f, 0.012f);
        s.left[i] = 0.9f * body + 0.5f * rumble + 0.6f * crack;
    }
    applyRoom(s, {0.82f, 0.6f, 0.12f, 1.0f, 0.0f});
    fadeOut(s, 0.5f);
    removeDc(s, 18.0f);
    normalizePeak(s, 0.89f);
    return s;
}

}  // namespace rh::synth
