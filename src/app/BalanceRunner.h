#pragma once
#include "app/AppOptions.h"

namespace rh::app {
// Plays N seeded attract-mode matches of the player's fighter 0 against each
// ladder opponent, in parallel on all cores, prints a table per level and
// writes it as a PNG chart (balance.png, or the --screenshot path).
int runBalance(const AppOptions& options);
}  // namespace rh::app
