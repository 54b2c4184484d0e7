/*
 * The call leaves the registry it is given unchanged.
 */
#include "fighters/FighterComponents.h"

#include "platform/core/ComponentRegistry.h"

namespace rh {

void registerFighterComponents(ComponentRegistry& registry) { (void)registry; }

}  // namespace rh
