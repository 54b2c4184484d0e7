#include "match/ReplayButton.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/ReplayControl.h"

namespace rh {

RH_DEFINE_COMPONENT(ReplayButton)

void ReplayButton::describe(TypeBuilder<ReplayButton>& t) {
    t.field("Button", &ReplayButton::Button);
    t.method("Replay", &ReplayButton::Replay);
}

void ReplayButton::update() {
    if (!Button) return;
    auto* replay = engine().service<ReplayControl>();
    const bool show = replay && replay->canReplay();
    if (Button->activeSelf() != show) Button->setActive(show);
}

void ReplayButton::Replay() {
    if (auto* replay = engine().service<ReplayControl>(); replay && replay->canReplay())
        replay->startReplay();
}

}  // namespace rh
