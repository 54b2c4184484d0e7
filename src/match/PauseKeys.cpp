#include "match/PauseKeys.h"

#include "match/FKManage.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace rh {

RH_DEFINE_COMPONENT(PauseKeys)

void PauseKeys::describe(TypeBuilder<PauseKeys>& t) { t.field("Manager", &PauseKeys::Manager); }

void PauseKeys::update() {
    if (!Manager) return;
    Input& in = engine().input();
    // A pad pulled out in the middle of a fight pauses it, and never resumes it.
    const bool padPulled = in.getKeyDown("pad_disconnect");
    bool bound = false;
    for (const auto& b : in.config().buttons) bound = bound || b.name == "Pause";
    const bool pause =
        bound ? in.getButtonDown("Pause") : in.getKeyDown("Escape") || in.getKeyDown("pad_start");
    if (!pause && !padPulled) return;
    if (Manager->PauseScreenUI && Manager->PauseScreenUI->activeSelf()) {
        if (padPulled) return;
        Manager->Resume();
        return;
    }
    // Only a running fight pauses: not the intro, not the knockout or its result.
    if (Manager->GameScreenUI && Manager->GameScreenUI->activeInHierarchy()) Manager->Pause_click();
}

}  // namespace rh
