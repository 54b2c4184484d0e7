/*
 * Adds a room tail to a sound in place. Both channels are summed into one input that feeds two
 * tanks; in each, parallel combs build decaying echoes and a chain of all-passes then smears them.
 * The tanks differ only in delay length, and the width setting decides how far their outputs are
 * mixed across the sides.
 */
#include "Reverb.h"

#include <array>

namespace rh::synth {
namespace {

class Comb {
public:
    explicit Comb(int length) : buffer_(std::size_t(length), 0.0f) {}
    float process(float x, float feedback, float damping) {
        float y = buffer_[pos_];
        // Low-passes the echo inside the loop, so highs fade faster with every pass; damping 0
        // leaves the echo unfiltered.
        filter_ = y * (1.0f - damping) + filter_ * damping;
        buffer_[pos_] = x + filter_ * feedback;
        if (++pos_ == buffer_.size()) pos_ = 0;
        return y;
    }

private:
    std::vector<float> buffer_;
    std::size_t pos_ = 0;
    float filter_ = 0.0f;
};

class AllPass {
public:
    explicit AllPass(int length) : buffer_(std::size_t(length), 0.0f) {}
    float process(float x) {
        float b = buffer_[pos_];
        // A lone impulse of 1 comes out as -1, then 1 a buffer length later, then 0.5, 0.25 and so
        // on.
        float y = b - x;
        buffer_[pos_] = x + b * 0.5f;
        if (++pos_ == buffer_.size()) pos_ = 0;
        return y;
    }

private:
    std::vector<float> buffer_;
    std::size_t pos_ = 0;
};

// Delay lengths in samples at 44.1 kHz; the right side is offset for width.
constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllPasses = {556, 441, 341, 225};
constexpr int kSpread = 23;

struct Tank {
    std::vector<Comb> combs;
    std::vector<AllPass> passes;
    explicit Tank(int offset) {
        for (int c : kCombs) combs.emplace_back(c + offset);
        for (int a : kAllPasses) passes.emplace_back(a + offset);
    }
    float process(float x, const RoomSettings& s) {
        float y = 0.0f;
        for (Comb& c : combs) y += c.process(x, s.size, s.damping);
        for (AllPass& a : passes) y = a.process(y);
        return y;
    }
};

}  // namespace

void applyRoom(Sound& sound, const RoomSettings& s) {
    // At size 0.8 a comb's steady gain is 1 / (1 - 0.8) = 5, so eight sum to 40; this factor
    // offsets that build-up.
    constexpr float kInputGain = 0.015f;
    Tank left(0), right(kSpread);
    const bool stereo = sound.stereo();
    // Width 1 gives wet1 = wet and wet2 = 0; width 0 gives both half of wet, so the sides get the
    // same tail.
    float wet1 = s.wet * (0.5f + 0.5f * s.width);
    float wet2 = s.wet * (0.5f - 0.5f * s.width);
    for (std::size_t i = 0; i < sound.frames(); ++i) {
        float inL = sound.left[i];
        float inR = stereo ? sound.right[i] : inL;
        float in = (inL + inR) * kInputGain;
        float l = left.process(in, s);
        float r = right.process(in, s);
        sound.left[i] = inL * s.dry + l * wet1 + r * wet2;
        if (stereo) sound.right[i] = inR * s.dry + r * wet1 + l * wet2;
    }
}

}  // namespace rh::synth
