#include "cutscenes/TimelineManager.h"

#include "fighters/AnimatorNames.h"
#include "platform/components/Animator.h"
#include "platform/components/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/timeline/TimelineReader.h"
#include "platform/ui/Button.h"

namespace rh {

TimelineManager* TimelineManager::_Instance = nullptr;

RH_DEFINE_COMPONENT(TimelineManager)

void TimelineManager::describe(TypeBuilder<TimelineManager>& t) {
    t.field("SkipButton", &TimelineManager::SkipButton)
        .field("cutscenePlayer", &TimelineManager::cutscenePlayer)
        .field("Custscens", &TimelineManager::Custscens)
        .field("CinematicBars", &TimelineManager::CinematicBars)
        .field("Subtitles", &TimelineManager::Subtitles)
        .field("Camera_", &TimelineManager::Camera_)
        .method("PlayFromTimelines",
                static_cast<void (TimelineManager::*)(int)>(&TimelineManager::PlayFromTimelines))
        .method("SkipCutscene", &TimelineManager::SkipCutscene)
        .method("bar_in", &TimelineManager::bar_in)
        .method("bar_Out", &TimelineManager::bar_Out)
        .method("SkipButtonHadler", &TimelineManager::SkipButtonHadler);
}

TimelineManager::~TimelineManager() {
    if (_Instance == this) _Instance = nullptr;
    *alive_ = false;
}

TimelineManager* TimelineManager::Instance(Engine& engine) {
    // The static is shared by all engines in the process, so the owner is compared before the
    // pointer is handed out.
    if (_Instance && &_Instance->engine() == &engine) return _Instance;
    // A manager of another running engine (tests run several) stays registered.
    TimelineManager* found = engine.findObjectOfType<TimelineManager>();
    // Fills an empty slot but leaves an occupied one alone; a manager found for a second engine is
    // therefore searched for again on each call.
    if (found && !_Instance) _Instance = found;
    return found;
}

void TimelineManager::awake() {
    if (!_Instance) _Instance = this;
    // A cutscene that cannot play as made is left out; the scene goes on.
    for (auto& cutscene : Custscens) timeline::keepIfPlayable(cutscene, *this, "Custscens");
}

void TimelineManager::onDestroy() {
    if (_Instance == this) _Instance = nullptr;
    *alive_ = false;
}

void TimelineManager::start() {
    if (!Camera_) return;
    if (auto* cam = Camera_->getComponent<Camera>()) {
        // Whatever its state before, the camera ends up enabled.
        cam->setEnabled(false);
        cam->setEnabled(true);
    }
}

void TimelineManager::PlayFromTimelines(Cutscene CurrentCutscene) {
    PlayFromTimelines(static_cast<int>(CurrentCutscene));
}

bool TimelineManager::CanPlay(int index) const {
    if (Custscens.empty() || index < 0) return false;
    if (index >= static_cast<int>(Custscens.size())) index = static_cast<int>(Custscens.size()) - 1;
    return Custscens[static_cast<std::size_t>(index)] != nullptr;
}

void TimelineManager::PlayFromTimelines(int index) {
    if (Custscens.empty() || index < 0) return;
    // Too large a number plays the last cutscene: with 3 in the list, index 7 becomes 2.
    if (index >= static_cast<int>(Custscens.size())) index = static_cast<int>(Custscens.size()) - 1;
    if (cutscenePlayer) cutscenePlayer->play(Custscens[static_cast<std::size_t>(index)]);
    if (SkipButton) {
        // Without this, each play would leave one more listener on the button.
        SkipButton->removeAllListeners();
        SkipButton->addListener([this, alive = alive_] {
            if (*alive) SkipCutscene();
        });
    }
}

void TimelineManager::SkipCutscene() {
    if (cutscenePlayer) cutscenePlayer->setTime(cutscenePlayer->duration() - 0.1);
    // The bars are sent out right away, without waiting for the remaining 0.1 of the timeline.
    bar_Out();
}

void TimelineManager::bar_in() {
    if (CinematicBars) CinematicBars->play(animnames::state::kCinematicBarsIn);
}

// Bars already on their way out are left to finish: a skip takes them out
// at once, and the cutscene's end asks again.
void TimelineManager::bar_Out() {
    if (CinematicBars && !CinematicBars->currentStateIs(animnames::state::kCinematicBarsOut))
        CinematicBars->play(animnames::state::kCinematicBarsOut);
}

void TimelineManager::SkipButtonHadler(bool skiable) {
    if (SkipButton) SkipButton->gameObject().setActive(skiable);
}

}  // namespace rh
