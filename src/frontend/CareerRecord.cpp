/*
 * Builds the two text blocks of the career record from the preference store. Both start() and
 * onEnable() lead to refresh(), which composes each block from scratch, so a repeated call
 * replaces the text instead of adding to it. Nothing is written back to the store.
 */
#include "frontend/CareerRecord.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "common/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"

namespace rh::frontend {

RH_DEFINE_COMPONENT(CareerRecord)

void CareerRecord::describe(TypeBuilder<CareerRecord>& t) {
    t.field("Totals", &CareerRecord::Totals)
        .field("Levels", &CareerRecord::Levels)
        .field("LevelCount", &CareerRecord::LevelCount);
}

void CareerRecord::onEnable() { refresh(); }

void CareerRecord::refresh() {
    // Without a store the labels keep whatever text they had.
    const PrefStore* prefs = engine().service<PrefStore>();
    if (!prefs) return;
    auto line = [&](const char* label, std::string_view key) {
        return std::string(label) + "  " + std::to_string(prefs->getInt(key)) + "\n";
    };
    if (Totals)
        Totals->setText(line("FIGHTS", prefkeys::kRecordFights) + line("WINS", prefkeys::kRecordWins) +
                        line("LOSSES", prefkeys::kRecordLosses) + line("DRAWS", prefkeys::kRecordDraws) +
                        line("KNOCKOUTS", prefkeys::kRecordKnockouts));
    // Either label may be left unset; the other is still filled.
    if (!Levels) return;
    std::string rows;
    // Levels count from 1, and the same number forms the store keys.
    for (int level = 1; level <= LevelCount; ++level) {
        const int stars = prefs->getInt(prefkeys::levelStarsKey(level));
        const float best = prefs->getFloat(prefkeys::levelBestTimeKey(level));
        char row[64];
        // A best time of zero or less means no time to show, so the row gets a dash and its stars
        // are left out too.
        if (best > 0.0f) {
            // Rounding to whole seconds before the split keeps the seconds below 60: 119.6 becomes
            // 120 and prints as 2:00.
            const int s = int(std::lround(best));
            std::snprintf(row, sizeof row, "LEVEL %d   %s   %d:%02d\n", level,
                          std::string(std::size_t(stars), '*').c_str(), s / 60, s % 60);
        } else {
            std::snprintf(row, sizeof row, "LEVEL %d   -\n", level);
        }
        rows += row;
    }
    Levels->setText(rows);
}

}  // namespace rh::frontend
