// music2, the fight theme: driving, 140 BPM in E minor. Four-on-the-floor
// kick, sixteenth hats and pumping eighth-note bass under syncopated power
// stabs; a lead riff in the middle, a breakdown with toms, a final climb.
#include <array>

#include "Recipes.h"
#include "Score.h"

namespace rh::synth {
namespace {

// At four beats to the bar this lasts 48 * 4 * 60 / 140, about 82 seconds. Keep kBars a multiple
// of four so the chord cycle is complete when the loop returns to the top.
constexpr float kBpm = 140.0f;
constexpr int kBars = 48;

// Em C D B (the major V of harmonic minor gives the push back to Em), then
// C D Em Em for the climb.
const std::array<Chord, 4> kMain = {{{40, {0, 7, 12}}, {36, {0, 7, 12}}, {38, {0, 7, 12}}, {35, {0, 7, 12}}}};
const std::array<Chord, 4> kClimb = {
    {{36, {0, 7, 12}}, {38, {0, 7, 12}}, {40, {0, 7, 12}}, {40, {0, 7, 12}}}};
// Full triads for the pad in the breakdown.
const std::array<Chord, 4> kMainTriads = {
    {{40, {0, 3, 7}}, {36, {0, 4, 7}}, {38, {0, 4, 7}}, {35, {0, 4, 7}}}};

// One inner list per chord of kMain, picked by bar % 4, so the two tables must keep the same
// length and order. Starts and lengths are in beats from the bar line. The 75 in the fourth bar is
// the major third of its B chord.
const std::vector<std::vector<Step>> kRiff = {
    {{0, .5f, 76},
     {.5f, .25f, 76},
     {.75f, .5f, 79},
     {1.25f, .25f, 76},
     {1.5f, .5f, 83},
     {2, .5f, 81},
     {2.5f, .5f, 79},
     {3, .5f, 78},
     {3.5f, .5f, 79}},
    {{0, .5f, 76},
     {.5f, .25f, 76},
     {.75f, .5f, 79},
     {1.25f, .25f, 76},
     {1.5f, .5f, 84},
     {2, .5f, 83},
     {2.5f, .5f, 81},
     {3, .5f, 79},
     {3.5f, .5f, 76}},
    {{0, .5f, 78},
     {.5f, .25f, 78},
     {.75f, .5f, 81},
     {1.25f, .25f, 78},
     {1.5f, .5f, 86},
     {2, .5f, 84},
     {2.5f, .5f, 83},
     {3, .5f, 81},
     {3.5f, .5f, 78}},
    {{0, 1, 75}, {1, .5f, 78}, {1.5f, 1, 83}, {2.5f, .5f, 81}, {3, .5f, 78}, {3.5f, .5f, 75}},
};
// Written over kClimb, not kMain, so its bars pair with C, D, Em, Em.
const std::vector<std::vector<Step>> kClimbTune = {
    {{0, 2, 79}, {2, 2, 81}},
    {{0, 2, 81}, {2, 2, 78}},
    {{0, 3, 79}, {3, 1, 83}},
    {{0, 4, 76}},
};

enum class Part { Intro, Drive, Riff, Breakdown, Climb };
// Bars count from zero and each limit is the first bar of the next part: bar 11 is Drive, bar 12
// is Riff. The crash list in renderFightTheme repeats these limits, bar 20 aside, as plain numbers
// and has to move with them.
Part partOf(int bar) {
    if (bar < 4) return Part::Intro;
    if (bar < 12) return Part::Drive;
    if (bar < 20) return Part::Riff;
    if (bar < 24) return Part::Breakdown;
    if (bar < 32) return Part::Drive;
    if (bar < 40) return Part::Riff;
    return Part::Climb;
}

}  // namespace

Sound renderFightTheme() {
    Score score(kBpm, kBars);
    Bus drums = score.bus(0.1f, 1.0f);
    Bus bass = score.bus(0.03f, 0.85f);
    Bus stabs = score.bus(0.3f, 0.55f);
    Bus pad = score.bus(0.5f, 0.5f);
    Bus lead = score.bus(0.3f, 0.6f);
    // At velocity 0.95 the filter opens to 200 + 1800 * 0.95 = 1910 Hz and falls back towards 200.
    // filteredBass, played at 0.8, peaks at 540 Hz, which keeps the intro and breakdown dark.
    const BassTone bassTone{200.0f, 1800.0f, 0.09f, 1.4f, 0.7f};
    const BassTone filteredBass{140.0f, 500.0f, 0.2f, 1.0f, 0.6f};
    // Note lengths are in seconds but Step lengths are in beats, so durations are multiplied by b.
    const float b = score.beat();

    for (int bar = 0; bar < kBars; ++bar) {
        Part part = partOf(bar);
        const Chord& chord = part == Part::Climb ? kClimb[std::size_t(bar % 4)] : kMain[std::size_t(bar % 4)];
        bool fillBar = bar % 8 == 7;

        // Drums.
        if (part != Part::Breakdown) {
            for (int beat = 0; beat < 4; ++beat) playKick(drums, score.at(bar, float(beat)), 1.0f);
            if (bar % 2 == 1) playKick(drums, score.at(bar, 3.5f), 0.7f);
        }
        // The closing bar drops the backbeat, leaving its snare roll alone before the loop
        // restarts.
        if (part != Part::Intro && part != Part::Breakdown && !(fillBar && bar == kBars - 1)) {
            playSnare(drums, score.at(bar, 1), 0.8f);
            playSnare(drums, score.at(bar, 3), 0.8f);
        }
        // s % 4 == 2 is the "and" of each beat, where Riff and Climb open the hat. The breakdown
        // skips odd steps, thinning the sixteenths to eighths.
        for (int s = 0; s < 16; ++s) {
            float at = score.at(bar, 0.25f * float(s));
            bool offBeat = s % 4 == 2;
            if ((part == Part::Riff || part == Part::Climb) && offBeat)
                playHat(drums, at, 0.45f, true, 0.25f);
            else if (part != Part::Breakdown || s % 2 == 0)
                playHat(drums, at, s % 2 ? 0.25f : 0.45f, false, 0.25f);
        }
        if (bar == 4 || bar == 12 || bar == 24 || bar == 32 || bar == 40)
            playCrash(drums, score.at(bar, 0), 0.7f, -0.35f);
        if (fillBar && part != Part::Intro) {
            // Snare roll into the next section (the last one leads back to the top).
            for (int s = 8; s < 16; ++s)
                playSnare(drums, score.at(bar, 0.25f * float(s)), 0.35f + 0.05f * float(s - 8), 0.1f);
        }
        // True for bar 23 alone. s / 2 is integer division, so each drum is struck twice: steps 0
        // and 1 play 196 Hz at pan 0.5, steps 6 and 7 play 98 Hz at pan 0.05.
        if (part == Part::Breakdown && bar % 4 == 3) {
            const std::array<float, 4> toms = {196.0f, 165.0f, 131.0f, 98.0f};
            for (int s = 0; s < 8; ++s)
                playTom(drums, score.at(bar, 2.0f + 0.25f * float(s)), 0.8f, toms[std::size_t(s / 2)],
                        0.5f - 0.15f * float(s / 2));
        }

        // Bass: pumping eighths, an octave pop on the last eighth of each beat pair.
        for (int e = 0; e < 8; ++e) {
            int note = chord.root + (e % 4 == 3 ? 12 : 0);
            // Even e only, so these parts get quarter notes on the root, without the octave pop.
            if (part == Part::Intro || part == Part::Breakdown) {
                if (e % 2 == 0)
                    playBass(bass, {score.at(bar, 0.5f * float(e)), 0.9f * b, hz(chord.root), 0.8f},
                             filteredBass);
            } else {
                playBass(bass, {score.at(bar, 0.5f * float(e)), 0.42f * b, hz(note), e % 2 ? 0.75f : 0.95f},
                         bassTone);
            }
        }

        // Power stabs, syncopated: 1, a-of-1, and-of-2, 4.
        if (part == Part::Drive || part == Part::Riff || part == Part::Climb) {
            for (float at : {0.0f, 0.75f, 1.5f, 3.0f})
                for (int n : voicing(chord, 52, 67))
                    playStab(stabs, {score.at(bar, at), 0.35f * b, hz(n), 0.8f, -0.3f});
        }
        if (part == Part::Breakdown || part == Part::Climb)
            for (int n : voicing(kMainTriads[std::size_t(bar % 4)], 55, 71))
                playPad(pad, {score.at(bar, 0), 4 * b, hz(n), 0.8f, 0.0f}, 0.6f);

        // Lead.
        if (part == Part::Riff)
            for (const Step& s : kRiff[std::size_t(bar % 4)])
                playLead(lead, {score.at(bar, s.beat), s.beats * b * 0.85f, hz(s.midi), 0.85f, 0.15f}, 0.7f);
        // Held longer than the riff: a two-beat step lasts 2 * 0.43 * 0.95, about 0.81 seconds, so
        // the vibrato in playLead, full after 0.45, has time to bloom.
        if (part == Part::Climb)
            for (const Step& s : kClimbTune[std::size_t(bar % 4)])
                playLead(lead, {score.at(bar, s.beat), s.beats * b * 0.95f, hz(s.midi), 0.8f, 0.15f}, 0.55f);
    }
    return score.finish({0.75f, 0.5f, 0.25f, 1.0f, 1.0f}, 0.89f, 2.0f);
}

}  // namespace rh::synth
