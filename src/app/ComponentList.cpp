#include "app/ComponentList.h"

#include "platform/components/PlatformComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rh::app {

void registerAllComponents(ComponentRegistry& registry) {
    registerPlatformComponents(registry);
    registry.add<ui::Text>();
    registry.add<ui::Slider>();
    // Game components are listed in GameComponents.cpp.
    registerGameComponents(registry);
}

}  // namespace rh::app
