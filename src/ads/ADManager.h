#pragma once
// The one place that talks to the two ad services. Most operations are
// shared: the match exits, the level selection and the main menu call them
// without a manager. A manager in a scene starts both services, requests the
// first interstitial and rewarded video, shows the two top banners, stays
// across scene loads, and requests a fresh interstitial or rewarded video
// once the previous one has been shown.
#include "ads/ADState.h"
#include "platform/ads/AdTypes.h"
#include "platform/core/TypeInfo.h"

namespace rh {

class ADManager : public Component {
    RH_COMPONENT(ADManager)
public:
    static void describe(TypeBuilder<ADManager>& t);

    // The shared ad state of this run.
    static ADState& State();
    // Empties it, as at the start of a run (tests).
    static void ResetState();

    // ---- shared operations
    static void ShowInterstitial();
    static void ShowSmartBanner();
    static void HideSamrtBanner();
    static void ShowBannerTop_Left();
    static void HideBannerTop_Left();
    static void ShowBannerTop_Right();
    static void HideBannerTop_Right();
    static void ShowBannerLarge_Left();
    static void HideBannerLarge_Left();
    static void ShowBannerLarge_Right();
    static void HideBannerLarge_Right();
    static void ShowBannerBottom_Left();
    static void HideBannerBottom_Left();
    static void ShowBannerBottom_Right();
    static void HideBannerBottom_Right();
    static void ShowDefaultVideoAd();

    // ---- operations of a manager
    void RequestVideo();
    void RequestInterstitial();
    void ShowRewardedAd();
    void ShowInterstitialOnly();

    void start() override;
    void update() override;

private:
    // The video service's report on a rewarded placement shown by ShowRewardedAd.
    static void HandleShowResult(Engine& engine, ads::ShowResult result);
};

}  // namespace rh
