#include "match/MatchComponents.h"

#include "platform/core/ComponentRegistry.h"

namespace rh {

void registerMatchComponents(ComponentRegistry& registry) { (void)registry; }

}  // namespace rh
