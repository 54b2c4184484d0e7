#pragma once
// Keeps a screen clear of the banners along the top edge: while a banner
// shows at the top (the smart banner a fight entered from the menus shows,
// or a top corner banner), the screen's rectangle starts below the lowest
// one, so the health bars, the clock and the pause button stay in sight.
// The screen's own rectangle comes back when the banners go.
#include "platform/core/TypeInfo.h"

namespace rh {

namespace ui {
class RectTransform;
}

class BannerClearance : public Component {
    RH_COMPONENT(BannerClearance)
public:
    static void describe(TypeBuilder<BannerClearance>& t);

    // The inset from the top in canvas units of the last update.
    float TopInset = 0.0f;

    void awake() override;
    void update() override;

    // Screen pixels covered from the top edge by the banners that show.
    static float coveredFromTop(float screenHeight);

private:
    Ref<ui::RectTransform> rect_;
    float baseSizeY_ = 0.0f;
    float basePosY_ = 0.0f;
};

}  // namespace rh
