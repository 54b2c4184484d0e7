#pragma once
#include "app/AppOptions.h"

namespace rh::app {
// Opens the game in a window (or renders offscreen for --screenshot without a
// display) and returns the exit status. Falls back to the headless run with a
// message when there is no display at all.
int runWindowed(const AppOptions& options);
// Renders frames without a window and writes the last one as PNG.
int runScreenshot(const AppOptions& options);
}  // namespace rh::app
