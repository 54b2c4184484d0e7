/*
 * Passes the three timeline component types to the given registry, one add call per type.
 */
#include "cutscenes/CutsceneComponents.h"

#include "cutscenes/TimelineController.h"
#include "cutscenes/TimelineEvents.h"
#include "cutscenes/TimelineManager.h"
#include "platform/core/ComponentRegistry.h"

namespace rh {

void registerCutsceneComponents(ComponentRegistry& registry) {
    registry.add<TimelineManager>();
    registry.add<TimelineController>();
    registry.add<TimelineEvents>();
}

}  // namespace rh
