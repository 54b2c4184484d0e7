#pragma once
// The REPLAY buttons of the result screens (win, lose, draw): each shows
// while the run holds a replay of the fight just fought, and plays it. A
// result screen that shows during a replay ends the replay there.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace rh {

class ReplayButton : public Component {
    RH_COMPONENT(ReplayButton)
public:
    static void describe(TypeBuilder<ReplayButton>& t);

    std::vector<ObjectRef> Screens;  // the result screens
    std::vector<ObjectRef> Buttons;  // the REPLAY button of each, in the same order

    void start() override { update(); }
    void update() override;
    void Replay();

    // One of the result screens is up.
    bool resultShowing() const;
};

}  // namespace rh
