/*
 * Lists the component types that scene files may use and adds them to the registry it is handed,
 * grouped by area of the game. The front end is added by a single call to its own registration
 * function, so its types are not named here. Nothing is kept between calls; the registry holds the
 * result.
 */
#include "match/GameComponents.h"

#include "ads/ADManager.h"
#include "ads/BannerClearance.h"
#include "controls/ControllerRefocus.h"
#include "controls/ExitOut.h"
#include "controls/KeyHintText.h"
#include "controls/LeftAndroidController.h"
#include "cutscenes/TimelineController.h"
#include "cutscenes/TimelineEvents.h"
#include "cutscenes/TimelineManager.h"
#include "fighters/AIControlInput.h"
#include "fighters/AudioControl.h"
#include "fighters/CrowdState.h"
#include "fighters/GloveStop.h"
#include "fighters/HitReaction.h"
#include "fighters/IKControl.h"
#include "fighters/User_StateModifier.h"
#include "fighters/User_Stats.h"
#include "fighters/practice_animation.h"
#include "frontend/FrontendComponents.h"
#include "match/ArenaMix.h"
#include "match/CameraRig.h"
#include "match/FKManage.h"
#include "match/PauseKeys.h"
#include "match/ReplayButton.h"
#include "online/GlobalNetworkControl.h"
#include "online/MovementSync.h"
#include "online/NetStatusLine.h"
#include "online/PlayerNetworkControl.h"
#include "platform/core/ComponentRegistry.h"

namespace rh {

// Each add takes the component as a template argument, so its header must be included above.
// Forgetting a line here causes no compile error: the type is merely absent from what this
// function registers, which shows only once something asks the registry for it.
void registerGameComponents(ComponentRegistry& registry) {
    // fighters
    registry.add<User_Stats>();
    registry.add<HitReaction>();
    registry.add<User_StateModifier>();
    registry.add<AIControlInput>();
    registry.add<IKControl>();
    registry.add<GloveStop>();
    registry.add<AudioControl>();
    registry.add<CrowdState>();
    registry.add<practice_animation>();
    // match
    registry.add<FKManage>();
    registry.add<CameraRig>();
    registry.add<ArenaMix>();
    registry.add<PauseKeys>();
    registry.add<ReplayButton>();
    // controls
    registry.add<LeftAndroidController>();
    registry.add<ControllerRefocus>();
    registry.add<ExitOut>();
    registry.add<KeyHintText>();
    // ads
    registry.add<ADManager>();
    registry.add<BannerClearance>();
    // front end
    registerFrontendComponents(registry);
    // cutscenes
    registry.add<TimelineManager>();
    registry.add<TimelineController>();
    registry.add<TimelineEvents>();
    // online
    registry.add<GlobalNetworkControl>();
    registry.add<PlayerNetworkControl>();
    registry.add<MovementSync>();
    registry.add<NetStatusLine>();
}

}  // namespace rh
