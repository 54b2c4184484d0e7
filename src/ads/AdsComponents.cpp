/*
 * Makes ADManager known to the component registry it is given.
 */
#include "ads/AdsComponents.h"

#include "ads/ADManager.h"
#include "platform/core/ComponentRegistry.h"

namespace rh {

void registerAdsComponents(ComponentRegistry& registry) { registry.add<ADManager>(); }

}  // namespace rh
