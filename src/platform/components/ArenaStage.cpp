/*
 * Exposes the arena stage's drawStands and ringColliders settings as named fields.
 */
#include "platform/components/ArenaStage.h"

namespace rh {

RH_DEFINE_COMPONENT(ArenaStage)

void ArenaStage::describe(TypeBuilder<ArenaStage>& t) {
    t.field("drawStands", &ArenaStage::drawStands).field("ringColliders", &ArenaStage::ringColliders);
}

}  // namespace rh
