#pragma once
// The roster card's three bars (power, speed, stamina) for the fighter the
// showroom shows: the fighter's designer values, 1 being the starting
// fighter's, drawn between 0.8 and 1.2 of it.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace rh {

class GameObject;
namespace ui {
class Slider;
}

namespace frontend {

class FighterStatBars : public Component {
    RH_COMPONENT(FighterStatBars)
public:
    static void describe(TypeBuilder<FighterStatBars>& t);

    std::vector<ObjectRef> Players;  // the showroom's fighters, each with player_stats
    Ref<ui::Slider> PowerBar;
    Ref<ui::Slider> SpeedBar;
    Ref<ui::Slider> StaminaBar;

    // Where a value sits on a bar: 0.8 of the starting fighter's at the left
    // end, 1.2 at the right.
    static float barValue(float value);

    void update() override;
};

}  // namespace frontend
}  // namespace rh
