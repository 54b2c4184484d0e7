/*
 * Adds five component types to the given registry, which makes them and their registered methods,
 * such as AudioSource's Play, available there.
 */
#include "platform/components/PlatformComponents.h"

#include "platform/components/Animator.h"
#include "platform/components/Camera.h"
#include "platform/components/Puppet.h"
#include "platform/components/Sound.h"
#include "platform/core/ComponentRegistry.h"

namespace rh {

void registerPlatformComponents(ComponentRegistry& r) {
    r.add<Animator>();
    r.add<Camera>();
    r.add<AudioSource>();
    r.add<Puppet>();
    r.add<PuppetBehaviour>();
}

}  // namespace rh
