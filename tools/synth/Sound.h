#pragma once
// A rendered sound: one channel (effects heard at a world position) or two
// (music and ambience), as floats in [-1, 1] at kRate.
#include <cstddef>
#include <string>
#include <vector>

namespace rh::synth {

struct Sound {
    std::vector<float> left;
    std::vector<float> right;  // empty for mono
    bool stereo() const { return !right.empty(); }
    std::size_t frames() const { return left.size(); }

    static Sound mono(std::size_t frames) { return {std::vector<float>(frames, 0.0f), {}}; }
    static Sound twoChannel(std::size_t frames) {
        return {std::vector<float>(frames, 0.0f), std::vector<float>(frames, 0.0f)};
    }
};

bool writeWav16(const std::string& path, const Sound& sound);

}  // namespace rh::synth
