// Pitched instruments: subtractive bass, pad, lead and stabs, an FM electric
// piano and celesta, and a Karplus-Strong plucked string.
#include "Instruments.h"

#include <cmath>
#include <vector>

#include "Dsp.h"

namespace rh::synth {
namespace {

std::size_t frameAt(float seconds) { return std::size_t(std::max(0, secondsToFrames(seconds))); }

// Key held for `length`, then a release of `release` seconds.
float keyEnvelope(float t, float attack, float length, float release) {
    if (t < 0.0f) return 0.0f;
    float a = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
    if (t <= length) return a;
    float r = 1.0f - (t - length) / release;
    return r > 0.0f ? a * r * r : 0.0f;
}

}  // namespace

void Bus::add(std::size_t i, float y, float pan) {
    float l = std::sqrt(0.5f * (1.0f - pan)), r = std::sqrt(0.5f * (1.0f + pan));
    addStereo(i, y * l, y * r);
}

void Bus::addStereo(std::size_t i, float l, float r) {
    if (i >= dry_.frames()) return;
    dry_.left[i] += gain_ * l;
    dry_.right[i] += gain_ * r;
    wet_.left[i] += gain_ * send_ * l;
    wet_.right[i] += gain_ * send_ * r;
}

void playBass(Bus& bus, const Note& n, const BassTone& tone) {
    Oscillator saw, sub;
    Svf filter;
    constexpr float kRelease = 0.06f;
    std::size_t start = frameAt(n.at);
    int frames = secondsToFrames(n.length + kRelease);
    for (int k = 0; k < frames; ++k) {
        float t = float(k) / float(kRate);
        if (k % 8 == 0)
            filter.set(tone.cutoff + tone.envelope * n.velocity * std::exp(-t / tone.decay), tone.resonance);
        float x = tone.sawMix * saw.saw(n.hz) + (1.0f - tone.sawMix) * 1.4f * sub.sine(n.hz);
        float y = filter.lowpass(x) * keyEnvelope(t, 0.004f, n.length, kRelease);
        bus.add(start + std::size_t(k), n.velocity * y, n.pan);
    }
}

void playPad(Bus& bus, const Note& n, float brightness) {
    // Three detuned saws per note: the slow beating is what makes it lush.
    Oscillator a(0.0f), b(0.33f), c(0.71f);
    Svf filter;
    constexpr float kAttack = 0.5f, kRelease = 1.2f;
    const float detune = 0.0045f;
    std::size_t start = frameAt(n.at);
    int frames = secondsToFrames(n.length + kRelease);
    for (int k = 0; k < frames; ++k) {
        float t = float(k) / float(kRate);
        if (k % 16 == 0)
            filter.set(
                (600.0f + 1600.0f * brightness) * (1.0f + 0.15f * std::sin(kTwoPi * 0.2f * (n.at + t))),
                0.8f);
        float sa = a.saw(n.hz * (1.0f - detune)), sb = b.saw(n.hz), sc = c.saw(n.hz * (1.0f + detune));
        float env = keyEnvelope(t, kAttack, n.length, kRelease) * n.velocity * 0.3f;
        // The outer voices go to opposite sides for width.
        float centre = filter.lowpass((sa + sb + sc) / 3.0f);
        bus.addStereo(start + std::size_t(k), env * (centre + 0.15f * (sa - sc)),
                      env * (centre + 0.15f * (sc - sa)));
    }
}

void playElectricPiano(Bus& bus, const Note& n) {
    // Two-operator FM with the modulator at the carrier's frequency, plus the
    // brief metallic "tine" at the attack.
    constexpr float kRelease = 0.35f;
    std::size_t start = frameAt(n.at);
    int frames = secondsToFrames(n.length + kRelease);
    float pc = 0.0f, pt = 0.0f;
    // Exponential decays as per-sample factors: same curves, no exp() per sample.
    float indexDecay = 1.0f, tineDecay = 1.0f, ampDecay = 1.0f;
    const float indexStep = std::exp(-1.0f / (0.4f * float(kRate)));
    const float tineStep = std::exp(-1.0f / (0.015f * float(kRate)));
    const float ampStep = std::exp(-1.0f / (1.6f * float(kRate)));
    float pan = n.pan;
    for (int k = 0; k < frames; ++k) {
        float t = float(k) / float(kRate);
        float index = (0.4f + 2.2f * n.velocity) * indexDecay + 0.25f;
        pc += n.hz / float(kRate);
        pt += 14.0f * n.hz / float(kRate);
        pc -= std::floor(pc);
        pt -= std::floor(pt);
        float y = std::sin(kTwoPi * pc + index * std::sin(kTwoPi * pc));
        if (tineDecay > 1e-4f) y += 0.12f * std::sin(kTwoPi * pt) * tineDecay;
        float env = std::min(1.0f, t / 0.002f) * ampDecay * keyEnvelope(t, 0.0f, n.length, kRelease);
        indexDecay *= indexStep;
        tineDecay *= tineStep;
        ampDecay *= ampStep;
        // A slow tremolo across the stereo field, as from a rotating amp.
        if (k % 32 == 0) pan = std::clamp(n.pan + 0.25f * std::sin(kTwoPi * 4.0f * (n.at + t)), -1.0f, 1.0f);
        bus.add(start + std::size_t(k), n.velocity * 0.35f * env * y, pan);
    }
}

void playPluck(Bus& bus, const Note& n, float brightness) {
    // Karplus-Strong: a noise burst circulating in a delay line one period
    // long, averaged on every pass so the string loses its highs as it rings.
    const float period = float(kRate) / n.hz;
    int length = int(period - 0.5f);
    float frac = period - 0.5f - float(length);
    if (frac < 0.1f) {
        --length;
        frac += 1.0f;
    }
    const float apCoef = (1.0f - frac) / (1.0f + frac);  // tunes the fraction of a sample
    std::vector<float> line(std::size_t(length), 0.0f);
    Rng rng(std::uint64_t(n.at * 997.0f) + std::uint64_t(n.hz));
    OnePoleLowpass excite;
    excite.setCutoff(800.0f + 7000.0f * brightness);
    for (float& x : line) x = excite.process(rng.noise());

    constexpr float kRelease = 0.12f;
    std::size_t start = frameAt(n.at);
    int frames = secondsToFrames(std::min(n.length, 3.0f) + kRelease);
    std::size_t pos = 0;
    float last = 0.0f, apIn = 0.0f, apOut = 0.0f;
    for (int k = 0; k < frames; ++k) {
        float t = float(k) / float(kRate);
        float y = line[pos];
        float avg = 0.5f * (y + last);
        last = y;
        float tuned = apCoef * avg + apIn - apCoef * apOut;
        apIn = avg;
        apOut = tuned;
        float damping = t < n.length ? 0.996f : 0.9f;  // lifting the finger mutes it
        line[pos] = tuned * damping;
        if (++pos == line.size()) pos = 0;
        bus.add(start + std::size_t(k), n.velocity * 0.6f * y * keyEnvelope(t, 0.0f, n.length, kRelease),
                n.pan);
    }
}

void playLead(Bus& bus, const Note& n, float brightness) {
    Oscillator saw, square, vibrato;
    Svf filter;
    constexpr float kRelease = 0.1f;
    std::size_t start = frameAt(n.at);
    int frames = secondsToFrames(n.length + kRelease);
    for (int k = 0; k < frames; ++k) {
        float t = float(k) / float(kRate);
        // Vibrato creeps in on held notes only.
        float depth = 0.005f * smoothstep((t - 0.15f) / 0.3f);
        float hz = n.hz * (1.0f + depth * vibrato.sine(5.5f));
        if (k % 8 == 0) filter.set(900.0f + 3500.0f * brightness * (0.4f + 0.6f * std::exp(-t / 0.2f)), 1.1f);
        float y = filter.lowpass(0.55f * saw.saw(hz) + 0.45f * square.square(hz, 0.3f));
        bus.add(start + std::size_t(k), n.velocity * 0.35f * y * keyEnvelope(t, 0.008f, n.length, kRelease),
                n.pan);
    }
}

void playStab(Bus& bus, const Note& n) {
    Oscillator a(0.1f), b(0.6f);
    Svf filter;
    std::size_t start = frameAt(n.at);
    int frames = secondsToFrames(n.length + 0.08f);
    for (int k = 0; k < frames; ++k) {
        float t = float(k) / float(kRate);
        if (k % 8 == 0) filter.set(700.0f + 3800.0f * std::exp(-t / 0.07f), 1.0f);
        float y = filter.lowpass(0.5f * (a.saw(n.hz * 0.997f) + b.saw(n.hz * 1.003f)));
        float env = attackDecay(t, 0.003f, 0.25f) * keyEnvelope(t, 0.0f, n.length, 0.08f);
        bus.add(start + std::size_t(k), n.velocity * 0.3f * env * y, n.pan);
    }
}

void playCelesta(Bus& bus, const Note& n) {
    // FM at a 3.5 ratio: the inharmonic sidebands of a struck metal bar.
    std::size_t start = frameAt(n.at);
    int frames = secondsToFrames(n.length + 1.8f);
    float pc = 0.0f, pm = 0.0f;
    for (int k = 0; k < frames; ++k) {
        float t = float(k) / float(kRate);
        float index = 1.4f * std::exp(-t / 0.25f);
        pc += n.hz / float(kRate);
        pm += 3.5f * n.hz / float(kRate);
        pc -= std::floor(pc);
        pm -= std::floor(pm);
        float y = std::sin(kTwoPi * pc + index * std::sin(kTwoPi * pm)) + 0.3f * std::sin(kTwoPi * 2.0f * pc);
        bus.add(start + std::size_t(k), n.velocity * 0.3f * y * attackDecay(t, 0.001f, 0.9f), n.pan);
    }
}

}  // namespace rh::synth
