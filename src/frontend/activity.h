#pragma once
// The main menu's intro switch: with "TimeLine" 1 it runs the intro event
// list; otherwise it shows the menu's main panel at once.
#include "platform/core/EventList.h"
#include "platform/core/TypeInfo.h"

namespace rh {

class activity : public Component {
    RH_COMPONENT(activity)
public:
    static void describe(TypeBuilder<activity>& t);

    EventList OnStart;

    void start() override;
};

}  // namespace rh
