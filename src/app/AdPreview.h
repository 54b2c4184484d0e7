#pragma once
// --ads-preview KIND: shows ads as soon as they are ready, to look at them
// in a run or a screenshot. KIND: "interstitial", "video" (the video
// service's default placement), "rewarded", "banners" (the two bottom
// banners beside the two top ones), "large" (the two medium rectangles in
// the bottom corners) or "fight" (the banners of a fight entered from the
// menus: the smart banner alone).
#include <string>

#include "platform/core/TypeInfo.h"

namespace rh::app {

class AdPreview : public Component {
    RH_COMPONENT(AdPreview)
public:
    static void describe(TypeBuilder<AdPreview>& t);
    static bool knows(const std::string& kind);

    std::string kind;
    bool done = false;

    void update() override;
};

// Adds the preview to the running scene; it keeps itself across scene loads.
void enableAdPreview(Engine& engine, const std::string& kind);

}  // namespace rh::app
