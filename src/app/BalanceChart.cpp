/*
 * Draws the balance table as a PNG with one column per row. Stacked bars show shares of the
 * matches on the left scale, and a dot shows the median length on the right scale. Both scales
 * share the same five grid lines, so the time scale is fixed from all rows before anything is
 * plotted.
 */
#include "app/BalanceChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/anim/sheet/Raster.h"

namespace rh::app {

bool writeBalanceChart(const std::string& path, const std::vector<BalanceRow>& rows) {
    using anim::sheet::Raster;
    using anim::sheet::Rgb;
    const int W = 900, H = 520, left = 70, right = 70, top = 60, bottom = 70;
    Raster r(W, H, Rgb{22, 24, 30});
    const Rgb grid{60, 64, 74}, axis{200, 200, 210}, bar{214, 48, 49}, dot{250, 200, 60}, text{235, 235, 240};
    // This leaves a plot of 760 by 390 pixels, from y 60 at the top to y 450 at the base.
    const int plotW = W - left - right, plotH = H - top - bottom;
    const Rgb timeOut{90, 140, 230}, unfinished{150, 150, 160};
    r.text(float(left), 12, "LADDER BALANCE, OF ALL MATCHES: OPPONENT KO WINS (RED),", text, 2);
    r.text(float(left), 32, "TIME-OUTS (BLUE), UNFINISHED (GREY); DOTS: MEDIAN MATCH LENGTH", dot, 2);
    double maxTime = 10.0;
    for (auto& row : rows) maxTime = std::max(maxTime, row.medianKnockout);
    // Rounds up to a multiple of 30 seconds: 95 becomes 120, and the floor of 10 becomes 30. The
    // divisor for the dots is thus never zero, and no median lies above the top line.
    maxTime = std::ceil(maxTime / 30.0) * 30.0;
    for (int i = 0; i <= 4; ++i) {
        int y = top + plotH - plotH * i / 4;
        r.line(float(left), float(y), float(left + plotW), float(y), 1, grid);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%d%%", 25 * i);
        r.text(float(left - 10 - Raster::textWidth(buf, 2)), float(y - 7), buf, text, 2);
        std::snprintf(buf, sizeof buf, "%.0fS", maxTime * i / 4);
        r.text(float(left + plotW + 8), float(y - 7), buf, dot, 2);
    }
    const int n = int(rows.size());
    // With no rows the division is avoided and only the grid and axis are drawn. Ten rows get 76
    // pixels each, with a bar 50 wide set in by 12.
    const int slot = n ? plotW / n : plotW;
    for (int i = 0; i < n; ++i) {
        const BalanceRow& row = rows[std::size_t(i)];
        // Opponent wins decided on the clock are part of the time-out share.
        const double n = row.matches ? double(row.matches) : 1.0;
        // From here n is this row's match count and no longer the number of rows; it is 1 for a
        // row without matches, to avoid dividing by zero.
        const int x = left + i * slot + slot / 6;
        int base = top + plotH;
        // Each call draws on top of the last, because base moves up by the height just drawn.
        // Fractions of a pixel are cut off.
        auto stack = [&](double share, Rgb colour) {
            const int h = int(share * plotH);
            r.fillRect(x, base - h, slot * 2 / 3, h, colour);
            base -= h;
        };
        // Time-out wins are taken out here, as the blue part counts them. For 20 matches with 12
        // opponent wins, 2 of them on time, 5 time-outs and 1 unfinished, the heights are 195, 97
        // and 19.
        stack((row.opponentWins - row.opponentTimeOutWins) / n, bar);
        stack(row.timeOuts / n, timeOut);
        stack(row.unfinished / n, unfinished);
        // With a scale of 60 seconds, a median of 45 lies three quarters up, at y 157.5.
        float ty = float(top + plotH) - float(row.medianKnockout / maxTime) * float(plotH);
        r.disc(float(x + slot / 3), ty, 6, dot);
        char buf[16];
        std::snprintf(buf, sizeof buf, "L%d", row.level);
        r.text(float(x + slot / 3 - Raster::textWidth(buf, 2) / 2), float(top + plotH + 12), buf, axis, 2);
    }
    // Drawn last, so the base line stays visible over the feet of the bars.
    r.line(float(left), float(top + plotH), float(left + plotW), float(top + plotH), 2, axis);
    return r.writePng(path, nullptr);
}

}  // namespace rh::app
