#include "frontend/activity.h"

#include "common/PrefKeys.h"
#include "cutscenes/TimelineManager.h"
#include "frontend/FrontendPrefs.h"
#include "frontend/main_menu.h"
#include "platform/core/TypeBuilder.h"

namespace rh {

RH_DEFINE_COMPONENT(activity)

void activity::describe(TypeBuilder<activity>& t) { t.field("OnStart", &activity::OnStart); }

namespace {
// The intro's timeline was read (a missing or broken one was logged when the
// scene loaded): without it the intro is skipped, as nothing would end it.
bool introPlayable(Engine& engine) {
    TimelineManager* m = TimelineManager::Instance(engine);
    return !m || m->CanPlay(static_cast<int>(Cutscene::Intro));
}
}  // namespace

void activity::start() {
    if (frontend::readInt(engine(), prefkeys::kTimeLine) == 1 && introPlayable(engine())) {
        OnStart.invoke();
        return;
    }
    main_menu* menu = main_menu::Instance(engine());
    if (menu && menu->main_menu_panel) menu->main_menu_panel->setActive(true);
}

}  // namespace rh
