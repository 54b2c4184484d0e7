#include "platform/components/Puppet.h"

namespace rh {

RH_DEFINE_COMPONENT(Puppet)
RH_DEFINE_COMPONENT(PuppetBehaviour)

void Puppet::describe(TypeBuilder<Puppet>& t) { t.field("state", &Puppet::state); }

void PuppetBehaviour::describe(TypeBuilder<PuppetBehaviour>& t) {
    t.field("normalMode", &PuppetBehaviour::normalMode)
        .field("activateOnStaticCollisions", &PuppetBehaviour::activateOnStaticCollisions)
        .field("knockOutDistance", &PuppetBehaviour::knockOutDistance);
}

}  // namespace rh
