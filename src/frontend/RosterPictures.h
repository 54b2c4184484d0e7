#pragma once
// Paints the four roster button pictures of every fighter from the
// fighter's own look when the menu is created, so a recoloured fighter needs
// no new artwork: owned pictures on a navy ground (gold and framed while the
// fighter is shown), locked ones greyed on a dark ground with the lock mark.
#include <vector>

#include "frontend/Sprite.h"
#include "platform/core/TypeInfo.h"

namespace rh {
class HumanBody;
}

namespace rh::frontend {

struct RosterSprites {
    Sprite selected, not_selected, locked, locked_selcted;
};
RosterSprites makeRosterSprites(const HumanBody& look);

class RosterPictures : public Component {
    RH_COMPONENT(RosterPictures)
public:
    static void describe(TypeBuilder<RosterPictures>& t);

    // The roster fighters, each with a HumanBody and a player_stats.
    std::vector<ObjectRef> Players;

    void awake() override;
};

}  // namespace rh::frontend
