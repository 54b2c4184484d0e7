#pragma once
// The synthesised band. Each call renders one note (or one drum hit) into a
// Bus: a dry stereo mix plus a send to the shared room. Times in seconds.
#include <vector>

#include "Sound.h"

namespace rh::synth {

class Bus {
public:
    Bus(Sound& dry, Sound& wet, float send, float gain = 1.0f)
        : dry_(dry), wet_(wet), send_(send), gain_(gain) {}
    // Adds a mono sample at frame i, panned (-1 left .. 1 right, equal power).
    void add(std::size_t i, float y, float pan);
    void addStereo(std::size_t i, float l, float r);
    std::size_t frames() const { return dry_.frames(); }

private:
    Sound& dry_;
    Sound& wet_;
    float send_;
    float gain_;
};

struct Note {
    float at;      // seconds
    float length;  // seconds the key is held
    float hz;
    float velocity;  // 0..1
    float pan = 0.0f;
};

// Drums.
void playKick(Bus& bus, float at, float velocity, float tone = 1.0f);
void playSnare(Bus& bus, float at, float velocity, float pan = 0.0f);
void playBrush(Bus& bus, float at, float velocity, float pan = 0.0f);
void playHat(Bus& bus, float at, float velocity, bool open, float pan);
void playCrash(Bus& bus, float at, float velocity, float pan);
void playShaker(Bus& bus, float at, float velocity, float pan);
void playTom(Bus& bus, float at, float velocity, float hz, float pan);
void playRim(Bus& bus, float at, float velocity, float pan);

// Pitched.
struct BassTone {
    float cutoff = 300.0f;     // Hz at rest
    float envelope = 1500.0f;  // extra Hz at the attack
    float decay = 0.12f;       // of the filter envelope
    float resonance = 1.2f;
    float sawMix = 0.6f;  // against the sub sine
};
void playBass(Bus& bus, const Note& n, const BassTone& tone);
void playPad(Bus& bus, const Note& n, float brightness);
void playElectricPiano(Bus& bus, const Note& n);
void playPluck(Bus& bus, const Note& n, float brightness);
void playLead(Bus& bus, const Note& n, float brightness);
void playStab(Bus& bus, const Note& n);
void playCelesta(Bus& bus, const Note& n);

}  // namespace rh::synth
