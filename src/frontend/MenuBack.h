#pragma once
// "Back" on a menu screen: Escape or the pad's Back button (the "Cancel"
// input) runs the event list of the active screen that carries this, such
// as closing a sub-panel or asking whether to quit. A screen shown during a
// frame ignores the press that showed it; nothing is run while a loading
// overlay shows.
#include <cstdint>

#include "platform/core/EventList.h"
#include "platform/core/TypeInfo.h"

namespace rh::frontend {

class MenuBack : public Component {
    RH_COMPONENT(MenuBack)
public:
    static void describe(TypeBuilder<MenuBack>& t);

    EventList OnBack;

    void onEnable() override;
    void update() override;

private:
    std::uint64_t enabledFrame_ = 0;
};

}  // namespace rh::frontend
