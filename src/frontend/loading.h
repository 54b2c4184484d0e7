#pragma once
// The loading overlay: when shown it runs its event list and counts
// "Loading" dots every 0.3 seconds; hiding it ends the count, showing it
// again starts from the beginning. A scene change is under way while it
// shows and nothing may stop it: the overlay takes every input, the mouse
// and fingers (it covers the screen) and the keys and pads too (it takes the
// UI focus and the menus' navigation until it is hidden).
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
    void onDisable() override;

    // True while a loading overlay shows in the loaded scenes.
    static bool Covering(const Engine& engine);

private:
    Sequence Loading_text();
};

}  // namespace rh
