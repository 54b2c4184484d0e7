/*
 * Holds the one definition of SignalProbe that the tests share.
 */
#include "PlayerFixture.h"
#include "platform/core/TypeBuilder.h"

namespace rh::timeline::test {
RH_DEFINE_COMPONENT(SignalProbe)
}  // namespace rh::timeline::test
