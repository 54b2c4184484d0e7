/*
 * Expands the component definition macro for RecordingHandler in one translation unit.
 */
#include "UiFixture.h"

#include "platform/core/TypeBuilder.h"

namespace rh::ui::test {
RH_DEFINE_COMPONENT(RecordingHandler)
}
