/*
 * Fills the component registry by calling one registration function for each library, then adds
 * the app's own two types directly.
 */
#include "app/ComponentList.h"

#include "ads/AdComponents.h"
#include "app/AttractMode.h"
#include "app/HumanLikePlayer.h"
#include "content/ContentComponents.h"
#include "controls/ControlsComponents.h"
#include "cutscenes/CutsceneComponents.h"
#include "fighters/FighterComponents.h"
#include "frontend/FrontendComponents.h"
#include "match/MatchComponents.h"
#include "online/OnlineComponents.h"
#include "platform/components/PlatformComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/net/NetworkSystem.h"
#include "platform/timeline/TimelineComponents.h"
#include "platform/ui/UiComponents.h"
#include "training/TrainingComponents.h"

namespace rh::app {

// Scene files refer to components by type, so a type must be registered here before a scene naming
// it is loaded. A new library needs its call added to this list.
void registerAllComponents(ComponentRegistry& registry) {
    // Each library registers its own.
    registerPlatformComponents(registry);
    ui::registerUiComponents(registry);
    net::registerNetComponents(registry);
    registerTimelineComponents(registry);
    registerContentComponents(registry);
    registerFighterComponents(registry);
    registerMatchComponents(registry);
    registerControlsComponents(registry);
    registerAdComponents(registry);
    registerFrontendComponents(registry);
    registerCutsceneComponents(registry);
    registerOnlineComponents(registry);
    registerTrainingComponents(registry);
    // These two belong to the app, which has no registration function of its own, so they are
    // added one by one.
    registry.add<AttractDirector>();
    registry.add<HumanLikePlayer>();
}

}  // namespace rh::app
