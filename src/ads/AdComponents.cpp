/*
 * Adds the ad manager and the banner clearance to the registry the caller passes in.
 */
#include "ads/AdComponents.h"

#include "ads/ADManager.h"
#include "ads/BannerClearance.h"
#include "platform/core/ComponentRegistry.h"

namespace rh {

void registerAdComponents(ComponentRegistry& registry) {
    registry.add<ADManager>();
    registry.add<BannerClearance>();
}

}  // namespace rh
