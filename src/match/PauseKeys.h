#pragma once
// Keyboard and pad shortcuts of the fight's pause: the bound Pause key
// (Escape, or the pad's Start, unless rebound) pauses while the in-game
// screen shows, and on the pause screen it resumes. A pad pulled out
// pauses too. The pause button and the pause screen's buttons do the same
// through the match manager.
#include "platform/core/TypeInfo.h"

namespace rh {

class FKManage;

class PauseKeys : public Component {
    RH_COMPONENT(PauseKeys)
public:
    static void describe(TypeBuilder<PauseKeys>& t);

    Ref<FKManage> Manager;

    void update() override;
};

}  // namespace rh
