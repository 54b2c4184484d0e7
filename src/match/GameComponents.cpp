#include "match/GameComponents.h"

#include "fighters/AIControlInput.h"
#include "fighters/AudioControl.h"
#include "fighters/CrowdState.h"
#include "fighters/HitReaction.h"
#include "fighters/IKControl.h"
#include "fighters/User_StateModifier.h"
#include "fighters/User_Stats.h"
#include "fighters/practice_animation.h"
#include "match/CameraRig.h"
#include "match/FKManage.h"
#include "online/GlobalNetworkControl.h"
#include "online/MovementSync.h"
#include "online/NetStatusLine.h"
#include "online/PlayerNetworkControl.h"
#include "platform/core/ComponentRegistry.h"

namespace rh {

void registerGameComponents(ComponentRegistry& registry) {
    // fighters
    registry.add<User_Stats>();
    registry.add<HitReaction>();
    registry.add<User_StateModifier>();
    registry.add<AIControlInput>();
    registry.add<IKControl>();
    registry.add<AudioControl>();
    registry.add<CrowdState>();
    registry.add<practice_animation>();
    // match
    registry.add<FKManage>();
    registry.add<CameraRig>();
    // online
    registry.add<GlobalNetworkControl>();
    registry.add<PlayerNetworkControl>();
    registry.add<MovementSync>();
    registry.add<NetStatusLine>();
}

}  // namespace rh
