#pragma once
// A compact stereo room (parallel damped combs into series all-passes, after
// the classic Schroeder/Moorer design). Gives the bell, the crowd and the
// music a space to sit in.
#include <vector>

#include "Sound.h"

namespace rh::synth {

struct RoomSettings {
    float size = 0.8f;     // feedback of the combs, 0..0.98: longer tail
    float damping = 0.4f;  // high-frequency loss per pass, 0..1
    float wet = 0.25f;
    float dry = 1.0f;
    float width = 1.0f;  // 0: mono tail, 1: fully decorrelated sides
};

// Processes in place; a mono sound stays mono (left channel only).
void applyRoom(Sound& sound, const RoomSettings& settings);

}  // namespace rh::synth
