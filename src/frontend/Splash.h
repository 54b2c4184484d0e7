#pragma once
// The start-up scene's splash: resets the sound and the intro flag on every
// launch, fills its bar by 0.01 a frame and opens the main menu when it is
// full, while the "initializing" text counts its dots.
#include "platform/core/TypeInfo.h"

namespace rh::ui {
class Image;
class Text;
}  // namespace rh::ui

namespace rh {

class Splash : public Component {
    RH_COMPONENT(Splash)
public:
    static void describe(TypeBuilder<Splash>& t);

    Ref<ui::Image> Fill_bar;  // fill amount 0..1 shows the progress
    Ref<ui::Text> Intatilizing_text;

    void start() override;
    void update() override;

private:
    Sequence Loading_text();
};

}  // namespace rh
