#pragma once
// A source-filter voice: a glottal pulse train (or breath noise) through a
// cascade of formant resonators. Enough for grunts, and for the babble of a
// crowd when many run at once.
#include <array>

#include "Dsp.h"

namespace rh::synth {

struct Formants {
    std::array<float, 4> hz;
    std::array<float, 4> bandwidth;
};

// Adult male vowels; scale() shifts them for shorter vocal tracts.
namespace vowels {
inline constexpr Formants kAh{{730, 1090, 2440, 3400}, {90, 110, 160, 250}};  // "father"
inline constexpr Formants kUh{{640, 1190, 2390, 3300}, {80, 100, 150, 250}};  // "strut", the grunt
inline constexpr Formants kOh{{500, 850, 2500, 3300}, {80, 100, 150, 250}};   // "thought"
inline constexpr Formants kOo{{320, 870, 2250, 3300}, {70, 100, 150, 250}};   // "goose"
inline constexpr Formants kEh{{530, 1840, 2480, 3500}, {70, 110, 160, 250}};  // "dress"
inline constexpr Formants kEe{{280, 2250, 2900, 3700}, {60, 120, 170, 250}};  // "fleece"
inline constexpr Formants kAe{{660, 1720, 2410, 3400}, {90, 120, 160, 250}};  // "trap"
}  // namespace vowels

Formants mix(const Formants& a, const Formants& b, float t);
Formants scaled(const Formants& f, float factor);

struct GlottalShape {
    float open = 0.45f;     // fraction of the period the folds open
    float closing = 0.16f;  // fraction spent closing; short = pressed, bright
};

class FormantVoice {
public:
    explicit FormantVoice(std::uint64_t seed, GlottalShape shape = {});
    // One sample. `voiced` scales the pulses, `breath` the aspiration noise;
    // `jitter` is the random spread of each period's length (0.01 = 1 %).
    float process(float f0, const Formants& formants, float voiced, float breath, float jitter = 0.01f);

private:
    float pulse(float phase) const;

    GlottalShape shape_;
    Rng rng_;
    std::array<Resonator, 4> tract_;
    Svf air_;  // breath heard past the tract's formants: the hiss on top of a voice
    float phase_ = 0.0f;
    float periodScale_ = 1.0f;
    float lastPulse_ = 0.0f;
    int untilRetune_ = 0;
};

}  // namespace rh::synth
