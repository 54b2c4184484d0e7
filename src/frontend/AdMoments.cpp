#include "frontend/AdMoments.h"

#include "platform/core/Log.h"

namespace rh::frontend {

void enterFightAds() {
    // Until the ad layer lands the moment is only noted.
    logInfo("ad moment: HideBannerTop_Left, HideBannerTop_Right, ShowSmartBanner, ShowInterstitial");
}

}  // namespace rh::frontend
