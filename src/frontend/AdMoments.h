#pragma once
// The ad moment on the way into a fight from the menus: the two top banners
// go, the smart banner comes and an interstitial is shown.
namespace rh::frontend {
void enterFightAds();
}
