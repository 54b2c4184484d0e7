/*
 * Adds the NetworkView type to the component registry the caller passes in.
 */
#include "platform/core/ComponentRegistry.h"
#include "platform/net/NetworkSystem.h"
#include "platform/net/NetworkView.h"

namespace rh::net {

void registerNetComponents(ComponentRegistry& registry) { registry.add<NetworkView>(); }

}  // namespace rh::net
