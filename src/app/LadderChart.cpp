/*
 * Draws the win shares of several players into one picture and writes it as a PNG. It lays down
 * grid and labels first, then a line with dots and a legend entry for each player, and the bottom
 * axis last. Levels run from left to right on a scale shared by the players, set by the one with
 * the most rows.
 */
#include "app/LadderChart.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/anim/sheet/Raster.h"

namespace rh::app {

bool writeLadderChart(const std::string& path, const std::vector<LadderLine>& lines) {
    using anim::sheet::Raster;
    using anim::sheet::Rgb;
    const int W = 1000, H = 560, left = 70, right = 190, top = 60, bottom = 60;
    Raster r(W, H, Rgb{22, 24, 30});
    const Rgb grid{60, 64, 74}, axis{200, 200, 210}, text{235, 235, 240};
    const Rgb palette[] = {{110, 200, 90}, {250, 200, 60},  {90, 160, 240},
                           {214, 80, 80},  {200, 120, 230}, {160, 160, 170}};
    const int plotW = W - left - right, plotH = H - top - bottom;
    r.text(float(left), 14, "LADDER: PLAYER'S WIN SHARE PER LEVEL, ONE LINE PER PLAYER", text, 2);
    for (int i = 0; i <= 4; ++i) {
        // Pixel rows grow downwards, so the height is taken off the bottom edge. With plotH 440, i
        // = 1 gives 60 + 440 - 110 = 390, the 25% line, and i = 4 gives 60, the top.
        const int y = top + plotH - plotH * i / 4;
        r.line(float(left), float(y), float(left + plotW), float(y), 1, grid);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d%%", 25 * i);
        r.text(float(left - 10 - Raster::textWidth(buf, 2)), float(y - 7), buf, text, 2);
    }
    std::size_t levels = 0;
    for (const LadderLine& l : lines) levels = std::max(levels, l.rows.size());
    // Five levels leave four gaps: 740 / 4 = 185 pixels each. A single level would divide by zero,
    // so its step is 0 and its dot sits on the left edge.
    const float step = levels > 1 ? float(plotW) / float(levels - 1) : 0.0f;
    for (std::size_t i = 0; i < levels; ++i) {
        const std::string buf = "L" + std::to_string(i + 1);
        const float x = float(left) + step * float(i);
        r.text(x - float(Raster::textWidth(buf, 2)) / 2.0f, float(top + plotH + 12), buf, axis, 2);
    }
    auto at = [&](std::size_t i, const BalanceRow& row) {
        // A level without matches is drawn at 0%. Three wins in four matches give 0.75, so y = 500
        // - 330 = 170.
        const double share = row.matches ? double(row.playerWins) / row.matches : 0.0;
        return std::pair<float, float>{float(left) + step * float(i),
                                       float(top + plotH) - float(share) * float(plotH)};
    };
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // The palette holds six colours; a seventh player gets the first one again.
        const Rgb colour = palette[k % std::size(palette)];
        const auto& rows = lines[k].rows;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto [x, y] = at(i, rows[i]);
            if (i > 0) {
                const auto [px, py] = at(i - 1, rows[i - 1]);
                r.line(px, py, x, y, 3, colour);
            }
            r.disc(x, y, 5, colour);
        }
        std::string name = lines[k].player;
        // The cast matters: toupper is undefined for negative values, which a plain char beyond
        // ASCII can have.
        for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
        const int ly = top + 10 + int(k) * 30;
        r.fillRect(left + plotW + 24, ly, 22, 14, colour);
        r.text(float(left + plotW + 54), float(ly), name, text, 2);
    }
    r.line(float(left), float(top + plotH), float(left + plotW), float(top + plotH), 2, axis);
    return r.writePng(path, nullptr);
}

}  // namespace rh::app
