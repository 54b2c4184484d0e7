#pragma once
// Invokes a designer-filled event list once before its first frame: starts
// a cutscene as a scene opens, for scenes with nothing else to start it.
#include "platform/core/EventList.h"
#include "platform/core/TypeInfo.h"

namespace rh {

class StartEvents : public Component {
    RH_COMPONENT(StartEvents)
public:
    static void describe(TypeBuilder<StartEvents>& t);

    EventList OnStart;

    void start() override { OnStart.invoke(); }
};

}  // namespace rh
