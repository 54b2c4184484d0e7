#pragma once
// The loading overlay: when shown it runs its event list and counts
// "Loading" dots every 0.3 seconds; hiding it ends the count, showing it
// again starts from the beginning.
#include "platform/core/EventList.h"
#include "platform/core/TypeInfo.h"

namespace rh::ui {
class Text;
}

namespace rh {

class loading : public Component {
    RH_COMPONENT(loading)
public:
    static void describe(TypeBuilder<loading>& t);

    EventList On_Enable;
    Ref<ui::Text> Intatilizing_text;

    void onEnable() override;

private:
    Sequence Loading_text();
};

}  // namespace rh
