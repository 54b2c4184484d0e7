#pragma once
// The REPLAY button of a result screen (win, lose, draw): it shows while the
// run holds a replay of the fight just fought, and plays it. A result screen
// that shows during a replay ends the replay there.
#include "platform/core/TypeInfo.h"

namespace rh {

class ReplayButton : public Component {
    RH_COMPONENT(ReplayButton)
public:
    static void describe(TypeBuilder<ReplayButton>& t);

    GameObject* Button = nullptr;  // the button the screen shows or hides

    void onEnable() override { update(); }
    void update() override;
    void Replay();
};

}  // namespace rh
