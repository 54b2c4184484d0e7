#pragma once
// Bars and beats for the music: a score owns the dry mix and the reverb send,
// converts beats to seconds, and at the end folds everything that rings past
// the last bar back onto the first so the piece loops without a seam.
#include <initializer_list>
#include <vector>

#include "Dsp.h"
#include "Instruments.h"
#include "Reverb.h"

namespace rh::synth {

struct Chord {
    int root;                // MIDI note of the root, bass register
    std::vector<int> tones;  // intervals above the root, in semitones
};

// The chord's tones moved by octaves into [low, high], sorted.
std::vector<int> voicing(const Chord& chord, int low, int high);

// One note of a written phrase, in beats from the start of its bar.
struct Step {
    float beat;
    float beats;
    int midi;
};

class Score {
public:
    Score(float bpm, int bars, int beatsPerBar = 4);

    float beat() const { return 60.0f / bpm_; }  // seconds per beat
    float at(int bar, float beatInBar) const { return (float(bar * beatsPerBar_) + beatInBar) * beat(); }
    int bars() const { return bars_; }
    int beatsPerBar() const { return beatsPerBar_; }

    Bus bus(float send, float gain = 1.0f) { return Bus(dry_, wet_, send, gain); }
    // `drive` saturates the mix before the final level: dense, drum-heavy
    // pieces take more so their average level matches the softer ones.
    Sound finish(const RoomSettings& room, float peak, float drive = 1.3f);

private:
    float bpm_;
    int bars_;
    int beatsPerBar_;
    std::size_t loopFrames_;
    Sound dry_, wet_;
};

inline float hz(int midi) { return midiToHz(float(midi)); }

}  // namespace rh::synth
