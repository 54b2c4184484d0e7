/*
 * Registers the fighter, match and front-end components through their group functions and the
 * arena crowd directly, as one step of registerAllComponents.
 */
#include "app/ComponentList.h"
#include "arena/ArenaCrowd.h"
#include "fighters/FighterComponents.h"
#include "frontend/FrontendComponents.h"
#include "match/MatchComponents.h"
#include "platform/core/ComponentRegistry.h"

namespace rh::app {

void registerGameComponents(ComponentRegistry& registry) {
    registerFighterComponents(registry);
    registerMatchComponents(registry);
    registerFrontendComponents(registry);
    registry.add<ArenaCrowd>();
}

}  // namespace rh::app
