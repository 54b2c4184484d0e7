#include "app/ComponentList.h"

#include "platform/components/PlatformComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/UiComponents.h"

namespace rh::app {

void registerAllComponents(ComponentRegistry& registry) {
    registerPlatformComponents(registry);
    ui::registerUiComponents(registry);
    // Game components are listed in GameComponents.cpp.
    registerGameComponents(registry);
}

}  // namespace rh::app
