/*
 * Adds the cutscene player, the parameter-driven image fill and the start event list to a
 * component registry, so that it knows these types.
 */
#include "platform/timeline/TimelineComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/timeline/ParameterFill.h"
#include "platform/timeline/StartEvents.h"
#include "platform/timeline/TimelinePlayer.h"

namespace rh {

void registerTimelineComponents(ComponentRegistry& registry) {
    registry.add<TimelinePlayer>();
    registry.add<ParameterFill>();
    registry.add<StartEvents>();
}

}  // namespace rh
