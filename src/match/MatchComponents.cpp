/*
 * Adds the match's own component types, the fight's figures among them, to the registry it is
 * given, for programs that need these without the whole game's list.
 */
#include "match/MatchComponents.h"

#include "match/ArenaMix.h"
#include "match/CameraRig.h"
#include "match/FKManage.h"
#include "match/FightFigures.h"
#include "match/PauseKeys.h"
#include "match/ReplayButton.h"
#include "platform/core/ComponentRegistry.h"

namespace rh {

void registerMatchComponents(ComponentRegistry& registry) {
    registry.add<FKManage>();
    registry.add<FightFigures>();
    registry.add<CameraRig>();
    registry.add<ArenaMix>();
    registry.add<PauseKeys>();
    registry.add<ReplayButton>();
}

}  // namespace rh
