#pragma once
#include <string>
#include <vector>

namespace rh::app {

struct BalanceRow {
    int level = 0;
    int matches = 0;
    int playerWins = 0;
    int opponentWins = 0;
    int unfinished = 0;
    double medianKnockout = 0.0;  // seconds of game time
};

// Bars: the opponents' win rate per level; dots: the median time to the
// knockout. False when the file cannot be written.
bool writeBalanceChart(const std::string& path, const std::vector<BalanceRow>& rows);

}  // namespace rh::app
