#include "UiFixture.h"

namespace rh::ui::test {
RH_DEFINE_COMPONENT(RecordingHandler)
}
