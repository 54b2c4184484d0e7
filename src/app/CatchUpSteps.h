#pragma once
// The window steps the game by whole frames of 1/fps, as a recording's
// replay does. A frame that took longer owes the game the time it took: at
// most kMostOwedSteps steps are caught up at once (a longer stall is lost, as
// a slow frame would lose it), and only the last step of a catch-up draws the
// scene, because the others would be drawn over unseen and, on a slow GPU,
// drawing them would make every frame late again.
#include <algorithm>

namespace rh::app {

inline constexpr int kMostOwedSteps = 4;

// Adds `elapsed` seconds to `owed` and runs `step(drawn)` once per whole
// step of `stepSeconds` owed; `drawn` is true for the last one only.
// `keepGoing()` false stops early (a failed run). Returns the steps run.
template <class Step, class KeepGoing>
int runOwedSteps(float& owed, float elapsed, float stepSeconds, Step&& step, KeepGoing&& keepGoing) {
    owed = std::min(owed + elapsed, float(kMostOwedSteps) * stepSeconds);
    int run = 0;
    while (owed >= stepSeconds && keepGoing()) {
        owed -= stepSeconds;
        step(owed < stepSeconds);
        ++run;
    }
    return run;
}

}  // namespace rh::app
