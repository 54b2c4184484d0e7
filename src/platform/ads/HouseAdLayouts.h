#pragma once
// The house ads' layouts, built from UI-kit objects under a parent: the
// creative's picture, headline, text and call to action arranged for each
// format. Canvas units of a 1080-high screen.
#include "platform/ads/AdTypes.h"

namespace rh {
class GameObject;
}
namespace rh::ui {
class RectTransform;
}

namespace rh::ads {

struct Creative;

// The creative's picture in a square of `side` units centred on its object.
rh::GameObject* buildPicture(rh::GameObject* parent, const Creative& creative, float side);

// A banner of that size at that position, its object named after the
// position ("Top", "TopLeft", "BottomRight", ...).
ui::RectTransform* buildBanner(rh::GameObject* parent, AdSize size, AdPosition position,
                               const Creative& creative);

// Full screen, covering everything and taking every press: the creative, an
// "AD" mark, and an inactive "Close" button (an icon button) in the top-right corner.
ui::RectTransform* buildInterstitial(rh::GameObject* parent, const Creative& creative);

// Full screen: the creative's picture as the "Stage", "Countdown" (seconds
// left), "Progress" (a filled bar), an inactive "Skip" button and an
// inactive "Error" card.
ui::RectTransform* buildVideo(rh::GameObject* parent, const Creative& creative);

}  // namespace rh::ads
