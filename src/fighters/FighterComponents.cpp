/*
 * Adds the fighters' component types, one line per type, to the registry the caller passes in.
 */
#include "fighters/FighterComponents.h"

#include "fighters/AIControlInput.h"
#include "fighters/AudioControl.h"
#include "fighters/CrowdState.h"
#include "fighters/GloveStop.h"
#include "fighters/HitReaction.h"
#include "fighters/IKControl.h"
#include "fighters/User_StateModifier.h"
#include "fighters/User_Stats.h"
#include "fighters/practice_animation.h"
#include "platform/core/ComponentRegistry.h"

namespace rh {

void registerFighterComponents(ComponentRegistry& registry) {
    // HitReaction and GloveStop look up their User_Stats through getComponent at run time, so a
    // fighter that lacks one of these components is handled there, not here.
    registry.add<User_Stats>();
    registry.add<HitReaction>();
    registry.add<User_StateModifier>();
    registry.add<AIControlInput>();
    registry.add<IKControl>();
    registry.add<GloveStop>();
    registry.add<AudioControl>();
    registry.add<CrowdState>();
    registry.add<practice_animation>();
}

}  // namespace rh
