/*
 * Copies the active showroom fighter's values onto three sliders every frame, so a change of
 * fighter needs no call from elsewhere.
 */
#include "frontend/FighterStatBars.h"

#include <algorithm>

#include "frontend/player_stats.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Slider.h"

namespace rh::frontend {

RH_DEFINE_COMPONENT(FighterStatBars)

void FighterStatBars::describe(TypeBuilder<FighterStatBars>& t) {
    t.field("Players", &FighterStatBars::Players)
        .field("PowerBar", &FighterStatBars::PowerBar)
        .field("SpeedBar", &FighterStatBars::SpeedBar)
        .field("StaminaBar", &FighterStatBars::StaminaBar);
}

// Maps 0.8..1.2 linearly onto 0..1: 1.0 gives 0.5, 1.1 gives 0.75, and 0.7 is clamped to 0.
float FighterStatBars::barValue(float value) { return std::clamp((value - 0.8f) / 0.4f, 0.0f, 1.0f); }

void FighterStatBars::update() {
    // The showroom shows one fighter at a time: the active one.
    const player_stats* shown = nullptr;
    // The first active entry that has player_stats wins; an active one without it does not end the
    // search.
    for (const ObjectRef& p : Players)
        if (p && p->activeSelf())
            if ((shown = p->getComponent<player_stats>())) break;
    // With no such fighter the bars keep their last values.
    if (!shown) return;
    auto show = [](ui::Slider* bar, float v) {
        if (bar) bar->setValueWithoutNotify(barValue(v));
    };
    show(PowerBar.get(), shown->Power);
    show(SpeedBar.get(), shown->Quickness);
    show(StaminaBar.get(), shown->Endurance);
}

}  // namespace rh::frontend
