#include "Score.h"

#include <algorithm>

#include "Master.h"

namespace rh::synth {

std::vector<int> voicing(const Chord& chord, int low, int high) {
    std::vector<int> notes;
    for (int interval : chord.tones) {
        int n = chord.root + interval;
        while (n < low) n += 12;
        while (n > high) n -= 12;
        notes.push_back(n);
    }
    std::sort(notes.begin(), notes.end());
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
    return notes;
}

Score::Score(float bpm, int bars, int beatsPerBar)
    : bpm_(bpm),
      bars_(bars),
      beatsPerBar_(beatsPerBar),
      loopFrames_(std::size_t(secondsToFrames(float(bars * beatsPerBar) * 60.0f / bpm))) {
    // Room for the last notes and the reverb to ring out before folding.
    std::size_t frames = loopFrames_ + std::size_t(secondsToFrames(5.0f));
    dry_ = Sound::twoChannel(frames);
    wet_ = Sound::twoChannel(frames);
}

Sound Score::finish(const RoomSettings& room, float peak, float drive) {
    RoomSettings wetOnly = room;
    wetOnly.dry = 0.0f;
    applyRoom(wet_, wetOnly);
    Sound mix = std::move(dry_);
    for (std::size_t i = 0; i < mix.frames(); ++i) {
        mix.left[i] += wet_.left[i];
        mix.right[i] += wet_.right[i];
    }
    foldLoopTail(mix, loopFrames_);
    removeDc(mix);
    normalizePeak(mix, 1.0f);
    softClip(mix, drive);  // rounds off the odd drum peak so the rest can be louder
    normalizePeak(mix, peak);
    return mix;
}

}  // namespace rh::synth
