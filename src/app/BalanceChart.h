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
    int timeOuts = 0;
    int opponentTimeOutWins = 0;  // part of both opponentWins and timeOuts
    int draws = 0;                // part of timeOuts
    double medianFight = 0.0;     // median seconds from the bell to the end
    double medianKnockout =
        0.0;  // median end of all matches (knockout, time-out or cap), seconds of game time
};

// Bars: the opponents' win rate per level over all matches, with the share
// of time-outs and unfinished matches stacked on top; dots: the median end
// of all matches. False when the file cannot be written.
bool writeBalanceChart(const std::string& path, const std::vector<BalanceRow>& rows);

}  // namespace rh::app
