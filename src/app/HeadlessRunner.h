#pragma once
#include "app/AppOptions.h"

namespace rh::app {
// Runs the game without display or sound and returns the exit status.
int runHeadless(const AppOptions& options);
}  // namespace rh::app
