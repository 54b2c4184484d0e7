/*
 * Restarts its dotted text on each enable, after running the event list. The text comes from
 * loadingTextStep; the sequence only sets the pace.
 */
#include "frontend/loading.h"

#include "frontend/LoadingText.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace rh {

using namespace frontend;

RH_DEFINE_COMPONENT(loading)

void loading::describe(TypeBuilder<loading>& t) {
    t.field("On_Enable", &loading::On_Enable).field("Intatilizing_text", &loading::Intatilizing_text);
}

void loading::onEnable() {
    On_Enable.invoke();
    // The sequence belongs to this component: disabling it ends the count.
    startSequence(Loading_text());
}

Sequence loading::Loading_text() {
    // Twelve steps of 0.3 seconds take about 3.6 seconds; after that the text rests on three dots.
    for (int step = 1; step <= kLoadingTextSteps; ++step) {
        if (Intatilizing_text) Intatilizing_text->setText(loadingTextStep("Loading", step));
        co_await waitSeconds(0.3);
    }
}

}  // namespace rh
