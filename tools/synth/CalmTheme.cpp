// music3, the level-select theme: calm and warm, 76 BPM in C major. A soft
// pad and electric piano on descending seventh chords, a slow plucked
// arpeggio, a celesta tune, brushes and a shaker instead of a drum kit.
#include <array>

#include "Recipes.h"
#include "Score.h"

namespace rh::synth {
namespace {

constexpr float kBpm = 76.0f;
constexpr int kBars = 24;

// Fmaj7 Em7 Dm7 Cmaj7, and Am7 Fmaj7 Dm7 G7sus4.
const std::array<Chord, 4> kFirst = {
    {{41, {0, 4, 7, 11}}, {40, {0, 3, 7, 10}}, {38, {0, 3, 7, 10}}, {36, {0, 4, 7, 11}}}};
const std::array<Chord, 4> kSecond = {
    {{45, {0, 3, 7, 10}}, {41, {0, 4, 7, 11}}, {38, {0, 3, 7, 10}}, {43, {0, 5, 7, 10}}}};

const std::vector<std::vector<Step>> kTuneFirst = {
    {{0, 1.5f, 81}, {1.5f, .5f, 79}, {2, 2, 76}},
    {{0, 1.5f, 79}, {1.5f, .5f, 76}, {2, 2, 74}},
    {{0, 1, 77}, {1, 1, 81}, {2, 1.5f, 84}, {3.5f, .5f, 81}},
    {{0, 3, 79}, {3, 1, 76}},
};
const std::vector<std::vector<Step>> kTuneSecond = {
    {{0, 1.5f, 84}, {1.5f, .5f, 83}, {2, 1, 81}, {3, 1, 76}},
    {{0, 1.5f, 81}, {1.5f, .5f, 79}, {2, 1, 77}, {3, 1, 76}},
    {{0, 1, 74}, {1, 1, 77}, {2, 2, 81}},
    {{0, 2, 79}, {2, 1, 77}, {3, 1, 74}},
};

// Sections of four bars: which progression, and who plays.
struct Section {
    bool second;
    bool rhythm;  // keys, bass, arpeggio, shaker
    bool tune;
    bool brushes;
};
constexpr std::array<Section, 6> kSections = {{
    {false, false, false, false},
    {false, true, false, false},
    {true, true, false, true},
    {false, true, true, true},
    {true, true, true, true},
    {false, false, false, false},
}};

}  // namespace

Sound renderCalmTheme() {
    Score score(kBpm, kBars);
    Bus pad = score.bus(0.6f, 0.6f);
    Bus keys = score.bus(0.45f, 0.65f);
    Bus bass = score.bus(0.1f, 0.7f);
    Bus arp = score.bus(0.5f, 0.5f);
    Bus bells = score.bus(0.6f, 0.6f);
    Bus perc = score.bus(0.25f, 0.6f);
    const BassTone subBass{180.0f, 200.0f, 0.3f, 0.8f, 0.15f};
    const float b = score.beat();

    for (int bar = 0; bar < kBars; ++bar) {
        const Section& sec = kSections[std::size_t(bar / 4)];
        const Chord& chord = sec.second ? kSecond[std::size_t(bar % 4)] : kFirst[std::size_t(bar % 4)];

        for (int n : voicing(chord, 55, 72)) playPad(pad, {score.at(bar, 0), 4 * b, hz(n), 0.7f}, 0.3f);

        // Arpeggio in the intro and outro too, sparser: quarters there, eighths in the body.
        std::vector<int> arpNotes = voicing(chord, 62, 79);
        int steps = sec.rhythm ? 8 : 4;
        for (int e = 0; e < steps; ++e) {
            std::size_t idx = std::size_t(e % 2 ? (e / 2 + 2) : e / 2) % arpNotes.size();
            float at = score.at(bar, 4.0f * float(e) / float(steps));
            playPluck(arp, {at, 0.9f * b, hz(arpNotes[idx]), 0.5f, e % 2 ? 0.45f : -0.45f}, 0.3f);
        }
        if (!sec.tune && !sec.rhythm) {
            // A single celesta note marks the bar in the quiet sections.
            playCelesta(bells, {score.at(bar, 0), 2 * b, hz(voicing(chord, 72, 84).back()), 0.4f, 0.3f});
        }
        if (sec.rhythm) {
            for (int n : voicing(chord, 57, 72)) {
                playElectricPiano(keys, {score.at(bar, 0), 2.5f * b, hz(n), 0.4f, -0.15f});
                playElectricPiano(keys, {score.at(bar, 2.5f), 1.3f * b, hz(n), 0.3f, -0.15f});
            }
            playBass(bass, {score.at(bar, 0), 2.8f * b, hz(chord.root), 0.8f}, subBass);
            playBass(bass, {score.at(bar, 3), 0.9f * b, hz(chord.root + 7), 0.6f}, subBass);
            for (int e = 0; e < 8; ++e)
                playShaker(perc, score.at(bar, 0.5f * float(e)), e % 2 ? 0.5f : 0.3f, 0.35f);
        }
        if (sec.brushes) {
            playKick(perc, score.at(bar, 0), 0.45f, 0.6f);
            playBrush(perc, score.at(bar, 2), 0.6f, -0.1f);
            playRim(perc, score.at(bar, 3.5f), 0.25f, 0.2f);
        }
        if (sec.tune) {
            const auto& tune = sec.second ? kTuneSecond : kTuneFirst;
            for (const Step& s : tune[std::size_t(bar % 4)])
                playCelesta(bells, {score.at(bar, s.beat), s.beats * b, hz(s.midi), 0.7f, 0.1f});
        }
    }
    return score.finish({0.88f, 0.4f, 0.4f, 1.0f, 1.0f}, 0.75f, 1.0f);
}

}  // namespace rh::synth
