#include "app/ComponentList.h"
#include "arena/ArenaCrowd.h"
#include "controls/ControlsComponents.h"
#include "fighters/FighterComponents.h"
#include "match/MatchComponents.h"
#include "platform/core/ComponentRegistry.h"

namespace rh::app {

void registerGameComponents(ComponentRegistry& registry) {
    registerFighterComponents(registry);
    registerMatchComponents(registry);
    registerControlsComponents(registry);
    registry.add<ArenaCrowd>();
}

}  // namespace rh::app
