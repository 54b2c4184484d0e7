#pragma once
// On the object that a cutscene switches on while it runs: brings in the
// cinematic bars, the skip button (when the cutscene may be skipped) and an
// empty subtitle line, and takes them away when the object is switched off.
#include "platform/core/EventList.h"
#include "platform/core/TypeInfo.h"

namespace rh {

class TimelineEvents : public Component {
    RH_COMPONENT(TimelineEvents)
public:
    static void describe(TypeBuilder<TimelineEvents>& t);

    bool SkipAble = false;
    EventList OnTimelineStart;
    EventList OnTimelineEnd;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace rh
