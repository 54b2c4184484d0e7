#pragma once
// One roster fighter's data in the main menu: its four roster button
// pictures, its display name, its price and its feel. No behaviour.
#include <string>

#include "frontend/Sprite.h"
#include "platform/core/TypeInfo.h"

namespace rh {

class player_stats : public Component {
    RH_COMPONENT(player_stats)
public:
    static void describe(TypeBuilder<player_stats>& t);

    frontend::Sprite selected;        // owned, and the fighter shown
    frontend::Sprite not_selected;    // owned, not shown
    frontend::Sprite locked;          // locked, not shown
    frontend::Sprite locked_selcted;  // locked, and the fighter shown
    std::string p_name;               // copied to "P_name" when selected
    int p_price = 0;                  // cash
    // The fighter's feel, as its fight record has it (1: the starting fighter's).
    float Power = 1.0f;
    float Quickness = 1.0f;
    float Endurance = 1.0f;
};

}  // namespace rh
