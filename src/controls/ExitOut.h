#pragma once
// Escape leaves the scene for the start-up scene (build index 0).
#include "platform/core/TypeInfo.h"

namespace rh {

class ExitOut : public Component {
    RH_COMPONENT(ExitOut)
public:
    static void describe(TypeBuilder<ExitOut>&) {}
    void update() override;
};

}  // namespace rh
