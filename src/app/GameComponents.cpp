#include "app/ComponentList.h"
#include "arena/ArenaCrowd.h"
#include "cutscenes/CutsceneComponents.h"
#include "fighters/FighterComponents.h"
#include "match/MatchComponents.h"
#include "platform/core/ComponentRegistry.h"

namespace rh::app {

void registerGameComponents(ComponentRegistry& registry) {
    registerFighterComponents(registry);
    registerMatchComponents(registry);
    registerCutsceneComponents(registry);
    registry.add<ArenaCrowd>();
}

}  // namespace rh::app
