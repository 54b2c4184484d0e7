/*
 * Exposes the stage's two switches as named fields and builds the ring's colliders on request,
 * returning false when ringColliders turns them off.
 */
#include "content/ArenaStage.h"

#include "content/RingColliders.h"
#include "platform/core/TypeBuilder.h"

namespace rh {

RH_DEFINE_COMPONENT(ArenaStage)

void ArenaStage::describe(TypeBuilder<ArenaStage>& t) {
    t.field("drawStands", &ArenaStage::drawStands).field("ringColliders", &ArenaStage::ringColliders);
}

bool ArenaStage::addStaticColliders(physics::PhysicsWorld& world) {
    if (!ringColliders) return false;
    buildRingColliders(world);
    return true;
}

}  // namespace rh
