/*
 * Resets three stored preferences, then runs the bar and the text side by side; the bar alone
 * decides when the menu opens.
 */
#include "frontend/Splash.h"

#include "common/PrefKeys.h"
#include "frontend/FrontendPrefs.h"
#include "frontend/LoadingText.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rh {

using namespace frontend;

RH_DEFINE_COMPONENT(Splash)

void Splash::describe(TypeBuilder<Splash>& t) {
    t.field("Fill_bar", &Splash::Fill_bar).field("Intatilizing_text", &Splash::Intatilizing_text);
}

void Splash::start() {
    writeFloat(engine(), prefkeys::kVolume, 0.7f);
    writeInt(engine(), prefkeys::kSound, 1);
    writeInt(engine(), prefkeys::kTimeLine, 1);
    startSequence(Loading_text());
}

void Splash::update() {
    // With no bar set, nothing here opens the menu.
    if (!Fill_bar) return;
    // Per frame, not per second: about 100 frames from an empty bar.
    Fill_bar->setFillAmount(Fill_bar->fillAmount() + 0.01f);
    // Repeated float steps of 0.01 need not land on 1 exactly, so this test relies on the image
    // capping its fill amount at 1.
    if (Fill_bar->fillAmount() == 1.0f) engine().loadScene(std::string("main_menu"));
}

Sequence Splash::Loading_text() {
    for (int step = 1; step <= kLoadingTextSteps; ++step) {
        if (Intatilizing_text) Intatilizing_text->setText(loadingTextStep("initializing", step));
        co_await waitSeconds(0.5);
    }
}

}  // namespace rh
