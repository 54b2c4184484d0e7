#pragma once
// The ladder seen by several players at once: one line per player of its
// win share at each level, so a ladder that climbs shows as lines falling
// from left to right, each player's at its own height.
#include <string>
#include <vector>

#include "app/BalanceChart.h"

namespace rh::app {

struct LadderLine {
    std::string player;
    std::vector<BalanceRow> rows;  // levels in order
};

// False when the file cannot be written.
bool writeLadderChart(const std::string& path, const std::vector<LadderLine>& lines);

}  // namespace rh::app
