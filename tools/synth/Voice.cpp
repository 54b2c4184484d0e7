/*
 * Makes a voice one sample at a time: a running phase reads a glottal flow curve, and its slope
 * plus breath noise drives four resonators in series. Each call advances the phase, the filters
 * and the random generator, so an object carries one voice and its samples must be requested in
 * order.
 */
#include "Voice.h"

namespace rh::synth {

Formants mix(const Formants& a, const Formants& b, float t) {
    Formants f;
    for (std::size_t i = 0; i < 4; ++i) {
        f.hz[i] = lerp(a.hz[i], b.hz[i], t);
        f.bandwidth[i] = lerp(a.bandwidth[i], b.bandwidth[i], t);
    }
    return f;
}

Formants scaled(const Formants& f, float factor) {
    Formants out = f;
    for (float& hz : out.hz) hz *= factor;
    return out;
}

FormantVoice::FormantVoice(std::uint64_t seed, GlottalShape shape) : shape_(shape), rng_(seed) {
    air_.set(4500.0f, 0.8f);
}

// Rosenberg's glottal flow: a raised-cosine opening, a quarter-cosine close.
float FormantVoice::pulse(float p) const {
    if (p < shape_.open) return 0.5f * (1.0f - std::cos(kPi * p / shape_.open));
    float q = p - shape_.open;
    if (q < shape_.closing) return std::cos(0.5f * kPi * q / shape_.closing);
    return 0.0f;
}

float FormantVoice::process(float f0, const Formants& formants, float voiced, float breath, float jitter) {
    // Retuning the resonators every few samples is inaudible and far cheaper.
    if (--untilRetune_ <= 0) {
        // The counter starts at 0, so the first sample already tunes the tract; later formant
        // changes wait up to 16 samples.
        untilRetune_ = 16;
        for (std::size_t i = 0; i < 4; ++i) tract_[i].set(formants.hz[i], formants.bandwidth[i]);
    }
    phase_ += f0 * periodScale_ / float(kRate);
    if (phase_ >= 1.0f) {
        phase_ -= std::floor(phase_);
        // Drawn only at the wrap, so a period keeps one length from start to end.
        periodScale_ = 1.0f + jitter * rng_.noise();
    }
    float flow = pulse(phase_);
    // The lips radiate the flow's rate of change.
    float source = (flow - lastPulse_) * float(kRate) / (f0 * 8.0f);
    lastPulse_ = flow;
    // Breath follows the opening of the folds, from 0.35 when shut to 1 at full flow.
    float aspiration = rng_.noise() * (0.35f + 0.65f * flow);
    float x = voiced * source + breath * aspiration;
    for (Resonator& r : tract_) x = r.process(x);
    return x + 0.06f * breath * air_.bandpass(aspiration);
}

}  // namespace rh::synth
