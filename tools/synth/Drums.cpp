// Drum kit: analogue-style drums built from swept sines, metallic square
// clusters and shaped noise.
#include <array>
#include <cmath>
#include <vector>

#include "Dsp.h"
#include "Instruments.h"

namespace rh::synth {
namespace {

// Clamps negative times to frame 0 before the cast, which would otherwise wrap to a huge index.
// 0.5 s gives frame 22050.
std::size_t frameAt(float seconds) { return std::size_t(std::max(0, secondsToFrames(seconds))); }

// Seeds drawn from the hit's time so repeats differ a little but rebuilds don't.
std::uint64_t seedAt(float at, std::uint64_t salt) { return std::uint64_t(at * 1000.0f) * 31u + salt; }

// Six detuned squares, the recipe of classic drum machines' cymbals.
class Metal {
public:
    // Moves all six oscillators on by one sample, so it must be called once per output frame to
    // hold its pitch.
    float process() {
        static constexpr std::array<float, 6> kHz = {205.3f, 304.4f, 369.6f, 522.7f, 540.0f, 800.0f};
        float y = 0.0f;
        // The common factor shifts the cluster up without changing its ratios: the lowest square
        // runs at about 349 Hz, the highest at 1360 Hz.
        for (std::size_t i = 0; i < kHz.size(); ++i) y += osc_[i].square(kHz[i] * 1.7f);
        return y / 6.0f;
    }

private:
    // Different starting phases keep the six edges from lining up on the first sample.
    std::array<Oscillator, 6> osc_{Oscillator(0.1f),  Oscillator(0.37f), Oscillator(0.61f),
                                   Oscillator(0.83f), Oscillator(0.22f), Oscillator(0.5f)};
};

// Cymbals sound the same on every hit, so each is rendered once and replayed.
std::vector<float> renderCymbal(float decay, float length, float highpass, float metalMix, float noiseMix,
                                std::uint64_t seed) {
    Metal metal;
    Rng rng(seed);
    Svf hp1, hp2;
    // Two filters in series at one cutoff double the slope to about 24 dB per octave, which thins
    // out the squares' low fundamentals.
    hp1.set(highpass, 0.7f);
    hp2.set(highpass, 0.7f);
    std::vector<float> out(std::size_t(secondsToFrames(length)));
    for (std::size_t k = 0; k < out.size(); ++k) {
        float t = float(k) / float(kRate);
        float y = hp2.highpass(hp1.highpass(metalMix * metal.process() + noiseMix * rng.noise()));
        // Fades to silence over the last tenth so the cut is never heard.
        float tail = std::min(1.0f, 10.0f * (1.0f - float(k) / float(out.size())));
        // The tail factor stays at 1 for the first 90% of the samples and is down to 0.5 at 95%.
        out[k] = y * attackDecay(t, 0.0005f, decay) * tail;
    }
    return out;
}

// Gain scales finished samples, so velocity changes a cymbal's level but not its length or tone.
void playSample(Bus& bus, const std::vector<float>& sample, float at, float gain, float pan) {
    std::size_t start = frameAt(at);
    for (std::size_t k = 0; k < sample.size(); ++k) bus.add(start + k, gain * sample[k], pan);
}

}  // namespace

void playKick(Bus& bus, float at, float velocity, float tone) {
    Oscillator body;
    // A hit at 1.5 s gets seed 1500 * 31 + 1 = 46501. Each drum that calls seedAt has its own
    // salt, so a snare on the same beat draws different noise.
    Rng rng(seedAt(at, 1));
    OnePoleLowpass click;
    click.setCutoff(5000.0f);
    std::size_t start = frameAt(at);
    for (int k = 0; k < secondsToFrames(0.45f); ++k) {
        float t = float(k) / float(kRate);
        // The pitch drop makes the thump: with tone 1 it starts at 166 Hz, reaches about 90 Hz
        // after 28 ms and settles at 46 Hz. A lower tone starts the sweep lower.
        float hz = 46.0f + 120.0f * tone * std::exp(-t / 0.028f);
        // Saturating after the envelope squashes the loud attack, up to about 0.92, and leaves the
        // quiet tail almost clean. Velocity comes later, so soft hits keep the same colour.
        float y = std::tanh(1.6f * body.sine(hz) * attackDecay(t, 0.001f, 0.2f));
        // A few milliseconds of softened noise, added outside the tanh, give the beater's click.
        y += 0.35f * click.process(rng.noise()) * expDecay(t, 0.003f);
        bus.add(start + std::size_t(k), velocity * y, 0.0f);
    }
}

void playSnare(Bus& bus, float at, float velocity, float pan) {
    Oscillator a, b;
    Rng rng(seedAt(at, 2));
    Svf hp;
    hp.set(1800.0f, 0.7f);
    std::size_t start = frameAt(at);
    for (int k = 0; k < secondsToFrames(0.35f); ++k) {
        float t = float(k) / float(kRate);
        // The upper tone fades sooner than the lower, and both die well before the rattle, which
        // carries the rest of the hit.
        float tone = 0.5f * a.sine(185.0f) * expDecay(t, 0.05f) + 0.3f * b.sine(330.0f) * expDecay(t, 0.03f);
        float rattle = 0.8f * hp.highpass(rng.noise()) * attackDecay(t, 0.0008f, 0.11f);
        bus.add(start + std::size_t(k), velocity * (tone + rattle), pan);
    }
}

void playBrush(Bus& bus, float at, float velocity, float pan) {
    Rng rng(seedAt(at, 3));
    Svf band;
    band.set(3200.0f, 0.6f);
    std::size_t start = frameAt(at);
    for (int k = 0; k < secondsToFrames(0.3f); ++k) {
        float t = float(k) / float(kRate);
        // The 12 ms rise, against about 1 ms for the snare's noise, makes this a swish instead of
        // a crack.
        bus.add(start + std::size_t(k),
                velocity * 0.6f * band.bandpass(rng.noise()) * attackDecay(t, 0.012f, 0.09f), pan);
    }
}

void playHat(Bus& bus, float at, float velocity, bool open, float pan) {
    // Both hats are rendered on the first call, whichever is asked for, and kept for the rest of
    // the run. Fixed seeds make them the same in every run.
    static const std::vector<float> closedHat = renderCymbal(0.028f, 0.2f, 7500.0f, 1.0f, 0.4f, 41);
    // Same recipe as the closed hat with a decay about eight times longer, and a longer buffer to
    // hold it.
    static const std::vector<float> openHat = renderCymbal(0.22f, 1.4f, 7500.0f, 1.0f, 0.4f, 42);
    playSample(bus, open ? openHat : closedHat, at, velocity * 0.5f, pan);
}

void playCrash(Bus& bus, float at, float velocity, float pan) {
    // A lower cutoff and a larger share of noise than the hats give a fuller wash.
    static const std::vector<float> crash = renderCymbal(0.7f, 3.5f, 4500.0f, 0.6f, 0.7f, 43);
    playSample(bus, crash, at, velocity * 0.45f, pan);
}

void playShaker(Bus& bus, float at, float velocity, float pan) {
    Rng rng(seedAt(at, 6));
    Svf hp;
    hp.set(6000.0f, 0.7f);
    std::size_t start = frameAt(at);
    for (int k = 0; k < secondsToFrames(0.12f); ++k) {
        float t = float(k) / float(kRate);
        // The bump peaks at 30 ms and is zero from 100 ms, so the 120 ms loop ends in silence.
        bus.add(start + std::size_t(k), velocity * 0.35f * hp.highpass(rng.noise()) * bump(t, 0.1f, 0.3f),
                pan);
    }
}

void playTom(Bus& bus, float at, float velocity, float hz, float pan) {
    Oscillator body;
    Rng rng(seedAt(at, 7));
    OnePoleLowpass lp;
    lp.setCutoff(1500.0f);
    std::size_t start = frameAt(at);
    for (int k = 0; k < secondsToFrames(0.5f); ++k) {
        float t = float(k) / float(kRate);
        // Starts half as high again and falls to the asked pitch: for 100 Hz, 150 Hz at first and
        // about 118 Hz after 40 ms.
        float f = hz * (1.0f + 0.5f * std::exp(-t / 0.04f));
        float y =
            body.sine(f) * attackDecay(t, 0.001f, 0.2f) + 0.2f * lp.process(rng.noise()) * expDecay(t, 0.02f);
        bus.add(start + std::size_t(k), velocity * y, pan);
    }
}

// Uses no noise and so no seed: hits of equal velocity have the same waveform wherever they fall.
void playRim(Bus& bus, float at, float velocity, float pan) {
    Oscillator a, b;
    std::size_t start = frameAt(at);
    for (int k = 0; k < secondsToFrames(0.08f); ++k) {
        float t = float(k) / float(kRate);
        // The weights add up to 1, so the mix stays within that before velocity. By the end of the
        // 80 ms loop the decay has brought it to about 0.001.
        float y = (0.6f * a.triangle(1700.0f) + 0.4f * b.sine(820.0f)) * expDecay(t, 0.012f);
        bus.add(start + std::size_t(k), velocity * 0.5f * y, pan);
    }
}

}  // namespace rh::synth
