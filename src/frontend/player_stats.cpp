/*
 * Binds one fighter's data to its field names; main_menu reads the pictures, name and price, and
 * decides from ownership and the current view which of the four pictures a button gets.
 */
#include "frontend/player_stats.h"

#include "platform/core/TypeBuilder.h"

namespace rh {

RH_DEFINE_COMPONENT(player_stats)

void player_stats::describe(TypeBuilder<player_stats>& t) {
    t.field("selected", &player_stats::selected)
        .field("not_selected", &player_stats::not_selected)
        .field("locked", &player_stats::locked)
        .field("locked_selcted", &player_stats::locked_selcted)
        .field("p_name", &player_stats::p_name)
        .field("p_price", &player_stats::p_price)
        .field("Power", &player_stats::Power)
        .field("Quickness", &player_stats::Quickness)
        .field("Endurance", &player_stats::Endurance);
}

}  // namespace rh
