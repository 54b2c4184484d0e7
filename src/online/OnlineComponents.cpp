/*
 * Registers the online component types in one call; a further online component needs its header
 * included above and its own add line below.
 */
#include "online/OnlineComponents.h"

#include "online/GlobalNetworkControl.h"
#include "online/MovementSync.h"
#include "online/NetStatusLine.h"
#include "online/PlayerNetworkControl.h"
#include "platform/core/ComponentRegistry.h"

namespace rh {

void registerOnlineComponents(ComponentRegistry& registry) {
    registry.add<GlobalNetworkControl>();
    registry.add<PlayerNetworkControl>();
    registry.add<MovementSync>();
    registry.add<NetStatusLine>();
}

}  // namespace rh
