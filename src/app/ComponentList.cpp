#include "app/ComponentList.h"

#include "app/AttractMode.h"

#include "platform/components/PlatformComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/timeline/TimelineComponents.h"
#include "platform/ui/UiComponents.h"

namespace rh::app {

void registerAllComponents(ComponentRegistry& registry) {
    registerPlatformComponents(registry);
    ui::registerUiComponents(registry);
    registerTimelineComponents(registry);
    // Game components are listed in GameComponents.cpp.
    registerGameComponents(registry);
    registry.add<AttractDirector>();
}

}  // namespace rh::app
