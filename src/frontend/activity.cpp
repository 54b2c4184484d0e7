#include "frontend/activity.h"

#include "common/PrefKeys.h"
#include "frontend/FrontendPrefs.h"
#include "frontend/main_menu.h"
#include "platform/core/TypeBuilder.h"

namespace rh {

RH_DEFINE_COMPONENT(activity)

void activity::describe(TypeBuilder<activity>& t) { t.field("OnStart", &activity::OnStart); }

void activity::start() {
    if (frontend::readInt(engine(), prefkeys::kTimeLine) == 1) {
        OnStart.invoke();
        return;
    }
    main_menu* menu = main_menu::Instance(engine());
    if (menu && menu->main_menu_panel) menu->main_menu_panel->setActive(true);
}

}  // namespace rh
