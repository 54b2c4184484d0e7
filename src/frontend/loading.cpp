/*
 * Drives the overlay from its enable and disable calls: enabling shuts off menu navigation and
 * starts the dot count, disabling gives navigation back. Covering() finds the component itself, so
 * other code needs no flag to ask.
 */
#include "frontend/loading.h"

#include "frontend/LoadingText.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace rh {

using namespace frontend;

RH_DEFINE_COMPONENT(loading)

void loading::describe(TypeBuilder<loading>& t) {
    t.field("On_Enable", &loading::On_Enable).field("Intatilizing_text", &loading::Intatilizing_text);
}

bool loading::Covering(const Engine& engine) { return engine.findObjectOfType<loading>() != nullptr; }

void loading::onEnable() {
    if (auto* events = ui::EventSystem::current(engine())) {
        events->setFocused(nullptr);
        events->sendNavigationEvents = false;
    }
    On_Enable.invoke();
    // The sequence belongs to this component: disabling it ends the count.
    startSequence(Loading_text());
}

void loading::onDisable() {
    if (auto* events = ui::EventSystem::current(engine())) events->sendNavigationEvents = true;
}

Sequence loading::Loading_text() {
    // The count goes through the steps once and leaves the last one standing. Without a text the
    // waits still run, but nothing is drawn.
    for (int step = 1; step <= kLoadingTextSteps; ++step) {
        if (Intatilizing_text) Intatilizing_text->setText(loadingTextStep("Loading", step));
        co_await waitSeconds(0.3);
    }
}

}  // namespace rh
