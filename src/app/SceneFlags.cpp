/*
 * Applies the touch and AI options to the fight's manager, clearing the pending mark even when
 * there is none.
 */
#include "app/SceneFlags.h"

#include "app/AttractMode.h"
#include "match/FKManage.h"

namespace rh::app {

void SceneFlags::apply() {
    pending_ = false;
    auto* manager = engine_.findObjectOfType<FKManage>(true);
    if (!manager) return;
    if (options_.touch) manager->ControlScheme = ControlSetUp::Mobile;
    if (options_.aiBoth) enableAttractMode(engine_);
}

}  // namespace rh::app
