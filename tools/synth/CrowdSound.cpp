// The arena crowd: a seamless stereo loop. Dozens of voices babble in
// syllables (half voiced, half whispered noise), spread across the stereo
// field at different distances, over a low bed of room noise; now and then
// the crowd swells into a cheer with claps and a whistle.
#include <array>
#include <cmath>
#include <vector>

#include "Dsp.h"
#include "Master.h"
#include "Recipes.h"
#include "Reverb.h"
#include "Voice.h"

namespace rh::synth {
namespace {

constexpr float kLoop = 24.0f;
constexpr float kOverlap = 2.0f;
constexpr int kVoiced = 28;
constexpr int kWhispered = 28;

struct Cheer {
    float at, length, height;
};
constexpr std::array<Cheer, 3> kCheers = {{{4.5f, 3.2f, 1.0f}, {12.0f, 2.4f, 0.6f}, {17.5f, 3.8f, 0.9f}}};

// How worked up the crowd is, 0 (murmur) to about 1 (cheer). Periodic, so the
// overlap rendered past the loop's end matches its start.
float excitement(float t) {
    t = std::fmod(t, kLoop);
    float e = 0.0f;
    for (const Cheer& c : kCheers) e = std::max(e, c.height * bump(t - c.at, c.length, 0.3f));
    return e;
}

const std::array<Formants, 7> kBabbleVowels = {vowels::kAh, vowels::kUh, vowels::kOh, vowels::kOo,
                                               vowels::kEh, vowels::kEe, vowels::kAe};
const std::array<Formants, 3> kCheerVowels = {vowels::kAh, vowels::kEh, vowels::kOo};  // "ah", "yeah", "woo"

// One spectator talking: phrases of syllables with pauses between.
void renderTalker(Sound& out, const std::vector<float>& excitementCurve, int index, bool whispered) {
    Rng rng(0xC40D + std::uint64_t(index) * 7919u);
    const bool female = rng.uniform() < 0.35f;
    const float baseF0 = female ? rng.range(175.0f, 240.0f) : rng.range(90.0f, 140.0f);
    const float tract = female ? rng.range(1.12f, 1.2f) : rng.range(0.95f, 1.05f);
    const float distance = rng.range(0.25f, 1.0f);  // 1 = near
    const float pan = rng.range(-0.9f, 0.9f);
    const float gl = std::sqrt(0.5f * (1.0f - pan)), gr = std::sqrt(0.5f * (1.0f + pan));
    FormantVoice voice(rng.next(), {rng.range(0.4f, 0.55f), 0.16f});
    OnePoleLowpass air;
    air.setCutoff(lerp(1400.0f, 4500.0f, distance));  // far voices lose their edge

    Formants current = kBabbleVowels[0], target = current;
    float amp = 0.0f, syllableLeft = 0.0f, syllableLength = 1.0f, inflection = 1.0f;
    int syllablesLeft = 0;
    float pause = rng.range(0.0f, 1.5f);
    // Formants glide toward each new vowel; updated every 16 samples, which is
    // as often as the voice retunes its resonators anyway.
    const float smoothing = 1.0f - std::exp(-16.0f / (0.03f * float(kRate)));

    for (std::size_t i = 0; i < out.frames(); ++i) {
        float e = excitementCurve[i];
        if (pause > 0.0f) {
            pause -= 1.0f / float(kRate);
        } else if (syllableLeft <= 0.0f) {
            if (syllablesLeft <= 0) {
                syllablesLeft = 2 + rng.below(8);
                // Cheering spectators hardly pause.
                pause = rng.range(0.2f, 1.4f) * (1.0f - 0.8f * e);
            }
            --syllablesLeft;
            syllableLength = rng.range(0.09f, 0.26f) * (1.0f + 3.0f * e);
            syllableLeft = syllableLength;
            target = e > 0.35f && rng.uniform() < e ? kCheerVowels[std::size_t(rng.below(3))]
                                                    : kBabbleVowels[std::size_t(rng.below(7))];
            target = scaled(target, tract);
            inflection = rng.range(0.88f, 1.15f);
        }
        float syllableEnv = 0.0f;
        if (pause <= 0.0f && syllableLeft > 0.0f) {
            syllableEnv = bump(syllableLength - syllableLeft, syllableLength, 0.35f);
            syllableLeft -= 1.0f / float(kRate);
        }
        amp += (syllableEnv - amp) * 0.002f;
        if (i % 16 == 0) current = mix(current, target, smoothing);
        float f0 = baseF0 * inflection * (1.0f + 0.55f * e);
        float loud = amp * distance * (1.0f + 2.5f * e);
        if (loud < 1e-5f) continue;  // between phrases: nothing to hear
        float y = whispered ? voice.process(f0, current, 0.0f, 0.5f * loud)
                            : voice.process(f0, current, loud, 0.08f * loud, 0.02f);
        y = air.process(y);
        out.left[i] += gl * y;
        out.right[i] += gr * y;
    }
}

// A roomful of hands: each clap a few milliseconds of band-passed noise.
void renderClaps(Sound& out) {
    Rng rng(0xC1A9);
    const std::size_t frames = out.frames();
    for (std::size_t i = 0; i < frames; i += 64) {
        float e = excitement(float(i) / float(kRate));
        if (e < 0.2f) continue;
        // Expected claps per 64-sample block grows with the excitement.
        if (rng.uniform() > e * e * 0.35f) continue;
        float pan = rng.range(-1.0f, 1.0f);
        float gain = rng.range(0.1f, 0.4f) * e;
        Svf band;
        band.set(rng.range(900.0f, 2200.0f), 1.1f);
        std::size_t start = i + std::size_t(rng.below(64));
        for (int k = 0; k < secondsToFrames(0.03f) && start + std::size_t(k) < frames; ++k) {
            float t = float(k) / float(kRate);
            float y = gain * band.bandpass(rng.noise()) * attackDecay(t, 0.0008f, 0.006f);
            out.left[start + std::size_t(k)] += y * std::sqrt(0.5f * (1.0f - pan));
            out.right[start + std::size_t(k)] += y * std::sqrt(0.5f * (1.0f + pan));
        }
    }
}

// A two-finger whistle rising and falling at the peak of the first and last cheer.
void renderWhistles(Sound& out) {
    struct Whistle {
        float at, length, hz, pan;
    };
    for (const Whistle& w : {Whistle{5.2f, 0.9f, 2300.0f, 0.5f}, Whistle{18.4f, 1.1f, 2600.0f, -0.4f}}) {
        Oscillator osc;
        Rng rng(0x3157 + std::uint64_t(w.hz));
        std::size_t start = std::size_t(secondsToFrames(w.at));
        for (int k = 0; k < secondsToFrames(w.length); ++k) {
            float t = float(k) / float(kRate);
            float x = t / w.length;
            // Up-glide, hold, down-glide: "wheee-oo".
            float hz = w.hz * (0.8f + 0.25f * std::sin(kPi * std::min(1.0f, x * 1.6f)) -
                               0.15f * smoothstep((x - 0.7f) / 0.3f));
            float y = 0.05f * bump(t, w.length, 0.2f) * (osc.sine(hz) + 0.02f * rng.noise());
            out.left[start + std::size_t(k)] += y * std::sqrt(0.5f * (1.0f - w.pan));
            out.right[start + std::size_t(k)] += y * std::sqrt(0.5f * (1.0f + w.pan));
        }
    }
}

// The hall itself: soft pink noise around the speech band, slowly breathing.
void renderRoomBed(Sound& out) {
    Rng rng(0xBED);
    PinkNoise pinkL, pinkR;
    Svf bandL, bandR;
    bandL.set(700.0f, 0.5f);
    bandR.set(700.0f, 0.5f);
    for (std::size_t i = 0; i < out.frames(); ++i) {
        float t = float(i) / float(kRate);
        float swell = 0.8f + 0.2f * std::sin(kTwoPi * t / 6.0f) + 0.6f * excitement(t);
        out.left[i] += 0.10f * swell * bandL.bandpass(pinkL.process(rng.noise()));
        out.right[i] += 0.10f * swell * bandR.bandpass(pinkR.process(rng.noise()));
    }
}

}  // namespace

Sound renderCrowdLoop() {
    const std::size_t loopFrames = std::size_t(secondsToFrames(kLoop));
    Sound s = Sound::twoChannel(std::size_t(secondsToFrames(kLoop + kOverlap)));
    std::vector<float> curve(s.frames());
    for (std::size_t i = 0; i < curve.size(); ++i) curve[i] = excitement(float(i) / float(kRate));
    for (int v = 0; v < kVoiced; ++v) renderTalker(s, curve, v, false);
    for (int v = 0; v < kWhispered; ++v) renderTalker(s, curve, 1000 + v, true);
    normalizePeak(s, 0.5f);
    renderRoomBed(s);
    renderClaps(s);
    renderWhistles(s);
    applyRoom(s, {0.86f, 0.45f, 0.35f, 0.8f, 1.0f});
    removeDc(s);
    crossfadeLoopTail(s, loopFrames);
    normalizePeak(s, 0.7f);
    return s;
}

}  // namespace rh::synth
