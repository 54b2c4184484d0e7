/*
 * Fills the component registry by calling each library's register function and then adding the two
 * components the app defines itself. GameHost::boot calls it before loading the first scene, as a
 * scene file may name any of these types.
 */
#include "app/ComponentList.h"

#include "app/AttractMode.h"
#include "app/HumanLikePlayer.h"
#include "content/ContentComponents.h"
#include "match/GameComponents.h"
#include "platform/components/PlatformComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/net/NetworkSystem.h"
#include "platform/timeline/TimelineComponents.h"
#include "platform/ui/UiComponents.h"

namespace rh::app {

void registerAllComponents(ComponentRegistry& registry) {
    // Each library registers its own.
    registerPlatformComponents(registry);
    ui::registerUiComponents(registry);
    net::registerNetComponents(registry);
    registerTimelineComponents(registry);
    registerContentComponents(registry);
    registerGameComponents(registry);
    registry.add<AttractDirector>();
    registry.add<HumanLikePlayer>();
}

}  // namespace rh::app
