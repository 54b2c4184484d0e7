#include "match/MatchComponents.h"

#include "match/CameraRig.h"
#include "match/FKManage.h"
#include "platform/core/ComponentRegistry.h"

namespace rh {

void registerMatchComponents(ComponentRegistry& registry) {
    registry.add<FKManage>();
    registry.add<CameraRig>();
}

}  // namespace rh
