/*
 * Registers the component and describes its event list under the name OnStart.
 */
#include "platform/timeline/StartEvents.h"

#include "platform/core/TypeBuilder.h"

namespace rh {

RH_DEFINE_COMPONENT(StartEvents)

void StartEvents::describe(TypeBuilder<StartEvents>& t) { t.field("OnStart", &StartEvents::OnStart); }

}  // namespace rh
