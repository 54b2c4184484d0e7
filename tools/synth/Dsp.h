#pragma once
// Small signal-processing kit for the sound generator: a seeded random source,
// oscillator helpers and filters that tolerate per-sample modulation.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace rh::synth {

inline constexpr int kRate = 44100;
inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTwoPi = 2.0f * kPi;

inline float midiToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }
inline float dbToGain(float db) { return std::pow(10.0f, db / 20.0f); }
inline int secondsToFrames(float s) { return int(std::lround(s * float(kRate))); }

// xorshift64*: fast, good enough for noise, and identical on every machine.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {
        if (state_ == 0) state_ = 1;
    }
    std::uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    float uniform() { return float(next() >> 40) / float(1u << 24); }  // [0, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
    float noise() { return 2.0f * uniform() - 1.0f; }  // white, [-1, 1)
    int below(int n) { return int(uniform() * float(n)); }

private:
    std::uint64_t state_;
};

// Pink-ish noise (Paul Kellet's economy filter): a softer bed than white.
class PinkNoise {
public:
    float process(float white) {
        b0_ = 0.99765f * b0_ + white * 0.0990460f;
        b1_ = 0.96300f * b1_ + white * 0.2965164f;
        b2_ = 0.57000f * b2_ + white * 1.0526913f;
        return (b0_ + b1_ + b2_ + white * 0.1848f) * 0.2f;
    }

private:
    float b0_ = 0, b1_ = 0, b2_ = 0;
};

class OnePoleLowpass {
public:
    void setCutoff(float hz) { a_ = 1.0f - std::exp(-kTwoPi * hz / float(kRate)); }
    float process(float x) { return y_ += a_ * (x - y_); }

private:
    float a_ = 1.0f, y_ = 0.0f;
};

// Removes DC and rumble below the cutoff.
class OnePoleHighpass {
public:
    void setCutoff(float hz) { r_ = std::exp(-kTwoPi * hz / float(kRate)); }
    float process(float x) {
        float y = x - x1_ + r_ * y1_;
        x1_ = x;
        y1_ = y;
        return y;
    }

private:
    float r_ = 0.995f, x1_ = 0.0f, y1_ = 0.0f;
};

// Trapezoidal state-variable filter: stays stable while its cutoff sweeps.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    void set(float hz, float q) {
        hz = std::clamp(hz, 10.0f, 0.45f * float(kRate));
        g_ = std::tan(kPi * hz / float(kRate));
        k_ = 1.0f / std::max(q, 0.05f);
        a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
        a2_ = g_ * a1_;
        a3_ = g_ * a2_;
    }
    Out process(float x) {
        float v3 = x - ic2_;
        float v1 = a1_ * ic1_ + a2_ * v3;
        float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        return {v2, v1, x - k_ * v1 - v2};
    }
    float lowpass(float x) { return process(x).low; }
    float highpass(float x) { return process(x).high; }
    // Unity gain at the centre frequency.
    float bandpass(float x) { return k_ * process(x).band; }

private:
    float g_ = 0.1f, k_ = 1.4f, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// Two-pole resonator of a formant synthesiser: unity gain at DC, a peak of
// the given bandwidth at the given frequency. Cascade several for a vowel.
class Resonator {
public:
    void set(float hz, float bandwidth) {
        float t = 1.0f / float(kRate);
        c_ = -std::exp(-kTwoPi * bandwidth * t);
        b_ = 2.0f * std::exp(-kPi * bandwidth * t) * std::cos(kTwoPi * hz * t);
        a_ = 1.0f - b_ - c_;
    }
    float process(float x) {
        float y = a_ * x + b_ * y1_ + c_ * y2_;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float a_ = 1, b_ = 0, c_ = 0, y1_ = 0, y2_ = 0;
};

// Band-limited sawtooth and square through polyBLEP corrections.
inline float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

class Oscillator {
public:
    explicit Oscillator(float phase = 0.0f) : phase_(phase) {}
    // Each call advances one sample at `hz`.
    float sine(float hz) { return std::sin(kTwoPi * step(hz)); }
    float saw(float hz) {
        float dt = hz / float(kRate);
        float p = step(hz);
        return 2.0f * p - 1.0f - polyBlep(p, dt);
    }
    float square(float hz, float width = 0.5f) {
        float dt = hz / float(kRate);
        float p = step(hz);
        float v = p < width ? 1.0f : -1.0f;
        v += polyBlep(p, dt);
        float q = p - width;
        if (q < 0.0f) q += 1.0f;
        return v - polyBlep(q, dt);
    }
    float triangle(float hz) {
        float p = step(hz);
        return 4.0f * std::abs(p - 0.5f) - 1.0f;
    }
    float phase() const { return phase_; }

private:
    // Returns the phase for this sample, then moves on.
    float step(float hz) {
        float p = phase_;
        phase_ += hz / float(kRate);
        phase_ -= std::floor(phase_);
        return p;
    }
    float phase_;
};

// Envelope pieces, all of time in seconds.
inline float expDecay(float t, float tau) { return t < 0.0f ? 0.0f : std::exp(-t / tau); }
inline float attackDecay(float t, float attack, float tau) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}
// Smooth 0..1..0 bump over [0, length], peaking at `peakAt` (fraction).
inline float bump(float t, float length, float peakAt) {
    if (t <= 0.0f || t >= length) return 0.0f;
    float x = t / length;
    float y = x < peakAt ? x / peakAt : (1.0f - x) / (1.0f - peakAt);
    return y * y * (3.0f - 2.0f * y);
}
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float smoothstep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace rh::synth
