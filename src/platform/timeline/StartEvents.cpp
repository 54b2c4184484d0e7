#include "platform/timeline/StartEvents.h"

namespace rh {
RH_DEFINE_COMPONENT(StartEvents)
}  // namespace rh
