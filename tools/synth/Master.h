#pragma once
// Finishing steps every sound goes through before it is written.
#include "Sound.h"

namespace rh::synth {

void removeDc(Sound& sound, float cutoffHz = 20.0f);
// Scales so the loudest sample sits at `peak` (linear, < 1 leaves headroom).
void normalizePeak(Sound& sound, float peak);
void fadeIn(Sound& sound, float seconds);
void fadeOut(Sound& sound, float seconds);
// For loops rendered `tail` frames longer than the loop: folds the overhang
// (reverb tails, ringing notes) back onto the start so the end joins the
// beginning without a click, then trims to `loopFrames`.
void foldLoopTail(Sound& sound, std::size_t loopFrames);
// Equal-power crossfade of the overhang into the start, for material that
// does not repeat exactly (noise beds), then trims to `loopFrames`.
void crossfadeLoopTail(Sound& sound, std::size_t loopFrames);
// Gentle saturation for sounds pushed hot (keeps peaks round, no hard clips).
void softClip(Sound& sound, float drive);

}  // namespace rh::synth
