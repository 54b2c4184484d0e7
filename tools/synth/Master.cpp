/*
 * Reshapes a finished buffer in place, running the same step over the left channel and, for
 * stereo, the right. Whatever both channels must share, such as the peak or a fade's length, is
 * worked out before either is changed. The impact renderers set the level last, because fading and
 * filtering can move the peak.
 */
#include "Master.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace rh::synth {
namespace {

template <typename F>
void eachChannel(Sound& sound, F&& f) {
    f(sound.left);
    if (sound.stereo()) f(sound.right);
}

}  // namespace

void removeDc(Sound& sound, float cutoffHz) {
    eachChannel(sound, [&](std::vector<float>& ch) {
        // Forward and backward passes: no phase smear on transients.
        OnePoleHighpass a, b;
        // Each pass needs its own filter, so the backward one starts without the forward one's
        // state.
        a.setCutoff(cutoffHz);
        b.setCutoff(cutoffHz);
        for (float& x : ch) x = a.process(x);
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) *it = b.process(*it);
    });
}

void normalizePeak(Sound& sound, float peak) {
    float m = 0.0f;
    eachChannel(sound, [&](std::vector<float>& ch) {
        for (float x : ch) m = std::max(m, std::abs(x));
    });
    // Silence has no peak to scale from, and dividing by it would fail.
    if (m <= 0.0f) return;
    float g = peak / m;
    eachChannel(sound, [&](std::vector<float>& ch) {
        for (float& x : ch) x *= g;
    });
}

void fadeIn(Sound& sound, float seconds) {
    std::size_t n = std::min(sound.frames(), std::size_t(secondsToFrames(seconds)));
    eachChannel(sound, [&](std::vector<float>& ch) {
        for (std::size_t i = 0; i < n; ++i) ch[i] *= float(i) / float(n);
    });
}

void fadeOut(Sound& sound, float seconds) {
    std::size_t n = std::min(sound.frames(), std::size_t(secondsToFrames(seconds)));
    std::size_t start = sound.frames() - n;
    eachChannel(sound, [&](std::vector<float>& ch) {
        for (std::size_t i = 0; i < n; ++i) {
            // Reaches exactly zero on the last frame: for n = 4 the gains are 0.5625, 0.25,
            // 0.0625, 0.
            float t = 1.0f - float(i + 1) / float(n);
            ch[start + i] *= t * t;
        }
    });
}

void foldLoopTail(Sound& sound, std::size_t loopFrames) {
    eachChannel(sound, [&](std::vector<float>& ch) {
        for (std::size_t i = loopFrames; i < ch.size(); ++i) ch[i % loopFrames] += ch[i];
        ch.resize(loopFrames);
    });
}

void crossfadeLoopTail(Sound& sound, std::size_t loopFrames) {
    // Unsigned, so the sound must hold at least loopFrames frames. Taken before the resize below
    // shortens the channels.
    std::size_t overlap = sound.frames() - loopFrames;
    eachChannel(sound, [&](std::vector<float>& ch) {
        for (std::size_t i = 0; i < overlap; ++i) {
            float t = (float(i) + 0.5f) / float(overlap);
            float in = std::sin(0.5f * kPi * t), out = std::cos(0.5f * kPi * t);
            ch[i] = ch[i] * in + ch[loopFrames + i] * out;
        }
        ch.resize(loopFrames);
    });
}

void softClip(Sound& sound, float drive) {
    // Maps full scale back to full scale; drive must not be zero.
    float norm = 1.0f / std::tanh(drive);
    eachChannel(sound, [&](std::vector<float>& ch) {
        for (float& x : ch) x = std::tanh(drive * x) * norm;
    });
}

}  // namespace rh::synth
