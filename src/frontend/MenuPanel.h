#pragma once
// A screen of a menu that buttons and event lists show and hide ("Show",
// "Hide"). While it is shown, its first control is the one that keys and
// pads start from (the event system's first selected control).
#include "platform/core/TypeInfo.h"

namespace rh::frontend {

class MenuPanel : public Component {
    RH_COMPONENT(MenuPanel)
public:
    static void describe(TypeBuilder<MenuPanel>& t);

    ObjectRef firstControl;

    void Show() { gameObject().setActive(true); }
    void Hide() { gameObject().setActive(false); }
    void onEnable() override;
};

// A level or roster button that shows its lock mark while it cannot be
// pressed.
class LockedLook : public Component {
    RH_COMPONENT(LockedLook)
public:
    static void describe(TypeBuilder<LockedLook>& t);

    ObjectRef lockMark;
    ObjectRef openMark;  // shown while the button can be pressed

    void start() override { update(); }
    void update() override;
};

}  // namespace rh::frontend
