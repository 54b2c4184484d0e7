#pragma once
// The shared ad state: one for the whole run, held outside every ad manager
// (it lives on when a manager goes), all empty or false at start. One per
// main thread: tools that run several games side by side on threads give
// each its own.
#include <memory>

#include "platform/ads/BannerAdService.h"

namespace rh {

struct ADState {
    // The ad slots: the banner each show operation created last.
    std::shared_ptr<ads::BannerView> bannerSmart;
    std::shared_ptr<ads::BannerView> bannerTop_Left;
    std::shared_ptr<ads::BannerView> bannerTop_Right;
    std::shared_ptr<ads::BannerView> bannerLarge_Left;
    std::shared_ptr<ads::BannerView> bannerLarge_Right;
    std::shared_ptr<ads::BannerView> bannerBottom_Left;
    std::shared_ptr<ads::BannerView> bannerBottom_Right;

    // The interstitial last requested; set once it has been shown.
    std::shared_ptr<ads::InterstitialAd> interstitial;
    bool shown = false;
    // The rewarded video last requested; set once it has been shown.
    std::shared_ptr<ads::RewardedVideoAd> videoad;
    bool showv = false;
};

}  // namespace rh
