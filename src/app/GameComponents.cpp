#include "app/ComponentList.h"
#include "platform/core/ComponentRegistry.h"

namespace rh::app {

void registerGameComponents(ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace rh::app
