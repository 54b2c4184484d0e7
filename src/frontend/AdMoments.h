#pragma once
// The ad moment on the way into a fight from the menus: the two top banners
// go, the smart banner comes and an interstitial is shown. And where a house
// ad's call-to-action takes the player in the menus: the roster, the ladder
// or practice (in a fight it only closes the ad).
#include <string>

namespace rh {
class Engine;
}

namespace rh::frontend {
void enterFightAds();
void followHouseAd(Engine& engine, const std::string& target);
// The menus hand the house ads' calls-to-action to followHouseAd.
void listenToHouseAds(Engine& engine);
}  // namespace rh::frontend
