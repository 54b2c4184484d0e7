/*
 * Adds the content components to the given registry, which has to happen before anything looks
 * them up there.
 */
#include "content/ContentComponents.h"

#include "content/ArenaCrowd.h"
#include "content/ArenaStage.h"
#include "content/FighterBody.h"
#include "content/HumanBody.h"
#include "platform/core/ComponentRegistry.h"

namespace rh {

void registerContentComponents(ComponentRegistry& registry) {
    registry.add<ArenaStage>();
    registry.add<HumanBody>();
    registry.add<FighterBody>();
    registry.add<ArenaCrowd>();
}

}  // namespace rh
