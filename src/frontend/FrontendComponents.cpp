/*
 * Gathers the front end's component types in one function that adds them to the registry it is
 * given. It keeps no state of its own; the types themselves are defined in the included headers.
 */
#include "frontend/FrontendComponents.h"

#include "frontend/CareerRecord.h"
#include "frontend/FighterPortrait.h"
#include "frontend/FighterStatBars.h"
#include "frontend/LevelStars.h"
#include "frontend/Level_selection.h"
#include "frontend/MainMenu.h"
#include "frontend/MenuBack.h"
#include "frontend/MenuPanel.h"
#include "frontend/OptionsMenu.h"
#include "frontend/RosterPictures.h"
#include "frontend/ShowroomFraming.h"
#include "frontend/SmallRelays.h"
#include "frontend/Splash.h"
#include "frontend/activity.h"
#include "frontend/loading.h"
#include "frontend/main_menu.h"
#include "frontend/player_stats.h"
#include "platform/core/ComponentRegistry.h"

namespace rh {

// A new front-end component needs its header included above and its own add line here. Because the
// function sits in rh, types from the nested frontend namespace carry the frontend:: prefix, while
// main_menu, loading and the others in rh itself are named plainly. The registry is only borrowed
// for the duration of the call.
void registerFrontendComponents(ComponentRegistry& registry) {
    registry.add<main_menu>();
    registry.add<player_stats>();
    registry.add<Level_selection>();
    registry.add<Splash>();
    registry.add<loading>();
    registry.add<MainMenu>();
    registry.add<activity>();
    registry.add<environment_activator>();
    registry.add<MusicMan>();
    registry.add<start_cam>();
    registry.add<frontend::FighterPortrait>();
    registry.add<frontend::RosterPictures>();
    registry.add<frontend::MenuBack>();
    registry.add<frontend::MenuPanel>();
    registry.add<frontend::LockedLook>();
    registry.add<frontend::OptionsMenu>();
    registry.add<frontend::FighterStatBars>();
    registry.add<frontend::CareerRecord>();
    registry.add<frontend::LevelStars>();
    registry.add<frontend::ShowroomFraming>();
}

}  // namespace rh
