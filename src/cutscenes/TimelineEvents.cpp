/*
 * Ties the manager's bars, skip button and subtitles to this component's enable and disable calls.
 * Both sides look the manager up afresh, adjust the display and fire their event list last, so
 * listeners run after those changes.
 */
#include "cutscenes/TimelineEvents.h"

#include "cutscenes/TimelineManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace rh {

RH_DEFINE_COMPONENT(TimelineEvents)

void TimelineEvents::describe(TypeBuilder<TimelineEvents>& t) {
    t.field("SkipAble", &TimelineEvents::SkipAble)
        .field("OnTimelineStart", &TimelineEvents::OnTimelineStart)
        .field("OnTimelineEnd", &TimelineEvents::OnTimelineEnd);
}

void TimelineEvents::onEnable() {
    // Without a manager in the scene only the event list runs.
    if (TimelineManager* manager = TimelineManager::Instance(engine())) {
        manager->bar_in();
        manager->SkipButtonHadler(SkipAble);
        if (manager->Subtitles) {
            manager->Subtitles->setActive(true);
            // Clears text left by an earlier cutscene, which would otherwise show again as the
            // line is switched on.
            if (auto* label = manager->Subtitles->getComponentInChildren<ui::Text>()) label->setText({});
        }
    }
    OnTimelineStart.invoke();
}

void TimelineEvents::onDisable() {
    if (TimelineManager* manager = TimelineManager::Instance(engine())) {
        manager->bar_Out();
        // Hidden whatever SkipAble says, since the cutscene is over.
        manager->SkipButtonHadler(false);
        if (manager->Subtitles) manager->Subtitles->setActive(false);
    }
    OnTimelineEnd.invoke();
}

}  // namespace rh
