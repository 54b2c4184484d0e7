#include "cutscenes/TimelineController.h"

#include "cutscenes/TimelineManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/timeline/TimelineReader.h"
#include "platform/ui/Button.h"

namespace rh {

RH_DEFINE_COMPONENT(TimelineController)

void TimelineController::describe(TypeBuilder<TimelineController>& t) {
    t.field("Cutscene", &TimelineController::Cutscene)
        .field("OverideThisTimeline", &TimelineController::OverideThisTimeline)
        .field("SkipButton", &TimelineController::SkipButton)
        .field("cutscenePlayer", &TimelineController::cutscenePlayer)
        .method("Play", &TimelineController::Play)
        .method("PlayThisTimeline", &TimelineController::playThisTimelineOn)
        .method("SkipCutscene", &TimelineController::SkipCutscene);
}

// An own timeline that cannot play as made is left out; the scene goes on.
void TimelineController::awake() {
    timeline::keepIfPlayable(OverideThisTimeline, *this, "OverideThisTimeline");
}

void TimelineController::playThisTimelineOn(GameObject* object) {
    PlayThisTimeline(object ? object->getComponent<TimelinePlayer>() : nullptr);
}

void TimelineController::Play() {
    if (TimelineManager* manager = TimelineManager::Instance(engine())) manager->PlayFromTimelines(Cutscene);
}

void TimelineController::PlayThisTimeline(TimelinePlayer* playable) {
    if (playable) playable->play(OverideThisTimeline);
    // Stored even when null, so after a failed lookup a skip does nothing.
    cutscenePlayer = playable;
    if (!SkipButton) {
        logError("NoSkipButtton");
        return;
    }
    // Old listeners go first, or one click would also run those added for earlier cutscenes.
    SkipButton->removeAllListeners();
    SkipButton->addListener([this, alive = alive_] {
        if (*alive) SkipCutscene();
    });
}

void TimelineController::SkipCutscene() {
    // Jumps to just before the end rather than stopping the player: a duration of 10 gives 9.8.
    if (cutscenePlayer) cutscenePlayer->setTime(cutscenePlayer->duration() - 0.2);
}

}  // namespace rh
