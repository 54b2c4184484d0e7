/*
 * Makes four ad manager calls in order, hiding both top banners before showing anything.
 */
#include "frontend/AdMoments.h"

#include "ads/ADManager.h"

namespace rh::frontend {

void enterFightAds() {
    ADManager::HideBannerTop_Left();
    ADManager::HideBannerTop_Right();
    ADManager::ShowSmartBanner();
    ADManager::ShowInterstitial();
}

}  // namespace rh::frontend
