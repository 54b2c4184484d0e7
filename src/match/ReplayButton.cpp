/*
 * Asks the engine's replay service every frame whether a replay can be played, and shows or hides
 * the buttons to match. Without that service they stay hidden and a press does nothing.
 */
#include "match/ReplayButton.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/ReplayControl.h"

namespace rh {

RH_DEFINE_COMPONENT(ReplayButton)

void ReplayButton::describe(TypeBuilder<ReplayButton>& t) {
    t.field("Screens", &ReplayButton::Screens).field("Buttons", &ReplayButton::Buttons);
    t.method("Replay", &ReplayButton::Replay);
}

bool ReplayButton::resultShowing() const {
    for (const ObjectRef& s : Screens)
        if (s && s->activeInHierarchy()) return true;
    return false;
}

void ReplayButton::update() {
    auto* replay = engine().service<ReplayControl>();
    const bool show = replay && replay->canReplay();
    // Switches a button only when its own state differs, so an unchanged frame makes no setActive
    // calls.
    for (const ObjectRef& b : Buttons)
        if (b && b->activeSelf() != show) b->setActive(show);
}

void ReplayButton::Replay() {
    auto* replay = engine().service<ReplayControl>();
    // Checked again at the press; a replay already running is not restarted.
    if (replay && replay->canReplay() && !replay->replaying()) replay->startReplay();
}

}  // namespace rh
