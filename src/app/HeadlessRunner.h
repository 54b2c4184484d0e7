#pragma once
#include <functional>

#include "app/AppOptions.h"

namespace rh::app {
class GameHost;
// Runs the game without display or sound and returns the exit status. The
// run ends after --frames frames, when the match is over (with --report and
// no --frames) or when the game quits; the dump and the report are written
// in every one of these cases. `booted` (tests) sees the host once it is up.
int runHeadless(const AppOptions& options, const std::function<void(GameHost&)>& booted = {});
}  // namespace rh::app
