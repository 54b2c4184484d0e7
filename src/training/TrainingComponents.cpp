/*
 * Adds this folder's four component types to the registry it is given; a further training
 * component needs its own add line here.
 */
#include "training/TrainingComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "training/HealthRefill.h"
#include "training/TrainingDummy.h"
#include "training/TrainingReadout.h"
#include "training/TrainingRoom.h"

namespace rh {

void registerTrainingComponents(ComponentRegistry& registry) {
    registry.add<HealthRefill>();
    registry.add<TrainingDummy>();
    registry.add<TrainingReadout>();
    registry.add<TrainingRoom>();
}

}  // namespace rh
