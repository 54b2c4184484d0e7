// music1, the menu theme: hopeful and moving, 100 BPM in A minor / C major.
// Plucked arpeggios over a pad open it; drums, bass and electric piano join,
// then a lead sings the tune over the second progression.
#include <array>

#include "Recipes.h"
#include "Score.h"

namespace rh::synth {
namespace {

constexpr float kBpm = 100.0f;
constexpr int kBars = 32;

// Am F C G, then F G Em Am.
const std::array<Chord, 4> kVerse = {
    {{45, {0, 3, 7, 12}}, {41, {0, 4, 7, 11}}, {48, {0, 4, 7, 14}}, {43, {0, 4, 7, 10}}}};
const std::array<Chord, 4> kChorus = {
    {{41, {0, 4, 7, 14}}, {43, {0, 4, 7, 12}}, {40, {0, 3, 7, 10}}, {45, {0, 3, 7, 10}}}};

const std::vector<std::vector<Step>> kVerseTune = {
    {{0, 1.5f, 76}, {1.5f, 0.5f, 74}, {2, 1, 72}, {3, 1, 69}},
    {{0, 1, 72}, {1, 0.5f, 74}, {1.5f, 0.5f, 76}, {2, 1.5f, 77}, {3.5f, 0.5f, 76}},
    {{0, 1.5f, 76}, {1.5f, 0.5f, 74}, {2, 1, 72}, {3, 1, 67}},
    {{0, 1, 71}, {1, 0.5f, 72}, {1.5f, 2.5f, 74}},
};
const std::vector<std::vector<Step>> kChorusTune = {
    {{0, 1, 81}, {1, 0.5f, 79}, {1.5f, 0.5f, 77}, {2, 1, 76}, {3, 1, 72}},
    {{0, 1.5f, 74}, {1.5f, 0.5f, 71}, {2, 1, 67}, {3, 1, 74}},
    {{0, 1, 76}, {1, 1, 79}, {2, 1.5f, 83}, {3.5f, 0.5f, 81}},
    {{0, 2, 81}, {2, 1, 76}, {3, 1, 72}},
};

enum class Part { Intro, Verse, Chorus, VerseTune, Outro };
Part partOf(int bar) {
    if (bar < 4) return Part::Intro;
    if (bar < 12) return Part::Verse;
    if (bar < 20) return Part::Chorus;
    if (bar < 28) return Part::VerseTune;
    return Part::Outro;
}

}  // namespace

Sound renderMenuTheme() {
    Score score(kBpm, kBars);
    Bus drums = score.bus(0.12f, 0.9f);
    Bus bass = score.bus(0.05f, 0.8f);
    Bus pad = score.bus(0.5f, 0.55f);
    Bus keys = score.bus(0.35f, 0.7f);
    Bus arp = score.bus(0.4f, 0.55f);
    Bus lead = score.bus(0.4f, 0.6f);
    const BassTone bassTone{260.0f, 900.0f, 0.15f, 1.1f, 0.45f};
    const float b = score.beat();

    for (int bar = 0; bar < kBars; ++bar) {
        Part part = partOf(bar);
        bool chorusChords = part == Part::Chorus || part == Part::Outro;
        const Chord& chord = chorusChords ? kChorus[std::size_t(bar % 4)] : kVerse[std::size_t(bar % 4)];

        // Pad: the whole bar, every section.
        for (int n : voicing(chord, 57, 72)) playPad(pad, {score.at(bar, 0), 4 * b, hz(n), 0.8f}, 0.45f);

        // Arpeggio: up and down the chord in eighths.
        std::vector<int> arpNotes = voicing(chord, 64, 79);
        std::array<std::size_t, 8> order = {0, 1, 2, 3, 2, 1, 0, 1};
        for (int e = 0; e < 8; ++e) {
            int note = arpNotes[order[std::size_t(e)] % arpNotes.size()];
            float pan = e % 2 ? 0.35f : -0.35f;
            playPluck(arp,
                      {score.at(bar, 0.5f * float(e)), 0.45f * b, hz(note), e % 4 == 0 ? 0.8f : 0.6f, pan},
                      0.55f);
        }
        if (part == Part::Intro) continue;

        // Drums: a light backbeat; the outro drops to kick and hats.
        for (int beat = 0; beat < 4; ++beat) {
            if (beat % 2 == 0) playKick(drums, score.at(bar, float(beat)), 0.9f);
            if (beat % 2 == 1 && part != Part::Outro)
                playSnare(drums, score.at(bar, float(beat)), 0.55f, 0.05f);
        }
        if (bar % 4 == 3) playKick(drums, score.at(bar, 3.5f), 0.6f);
        for (int e = 0; e < 8; ++e)
            playHat(drums, score.at(bar, 0.5f * float(e)), e % 2 ? 0.35f : 0.5f, false, 0.3f);
        if (bar == 4 || bar == 12 || bar == 20) playCrash(drums, score.at(bar, 0), 0.5f, -0.3f);

        // Bass: root on the beat, a push on the off-beat, the fifth to walk on.
        int root = chord.root;
        playBass(bass, {score.at(bar, 0), 1.4f * b, hz(root), 0.9f}, bassTone);
        playBass(bass, {score.at(bar, 1.5f), 0.4f * b, hz(root), 0.6f}, bassTone);
        playBass(bass, {score.at(bar, 2), 0.9f * b, hz(root + 12), 0.7f}, bassTone);
        playBass(bass, {score.at(bar, 3), 0.9f * b, hz(root + 7), 0.7f}, bassTone);

        // Electric piano comping on one and the and-of-two.
        for (int n : voicing(chord, 60, 74)) {
            playElectricPiano(keys, {score.at(bar, 0), 1.3f * b, hz(n), 0.6f, -0.2f});
            playElectricPiano(keys, {score.at(bar, 2.5f), 1.2f * b, hz(n), 0.45f, -0.2f});
        }

        // The tune.
        const std::vector<std::vector<Step>>* tune = nullptr;
        if (part == Part::Chorus) tune = &kChorusTune;
        if (part == Part::VerseTune) tune = &kVerseTune;
        if (tune)
            for (const Step& s : (*tune)[std::size_t(bar % 4)])
                playLead(lead, {score.at(bar, s.beat), s.beats * b * 0.92f, hz(s.midi), 0.8f, 0.1f}, 0.4f);
    }
    return score.finish({0.84f, 0.45f, 0.35f, 1.0f, 1.0f}, 0.89f);
}

}  // namespace rh::synth
