/*
 * Shows one chosen kind of ad as soon as it can, then stops. enableAdPreview creates an object
 * that survives scene loads and gives it the kind. Its update tries again each frame until a
 * manager, the video service and, for full-screen kinds, a ready ad are there; then it calls
 * ADManager and sets done.
 */
#include "app/AdPreview.h"

#include "ads/ADManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/VideoAdService.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace rh::app {

RH_DEFINE_COMPONENT(AdPreview)

void AdPreview::describe(TypeBuilder<AdPreview>& t) {
    t.field("kind", &AdPreview::kind).field("done", &AdPreview::done);
}

// These names must match the branches in update and the list of accepted values for --ads-preview.
// A kind that update does not know would show nothing and still count as done.
bool AdPreview::knows(const std::string& k) {
    return k == "interstitial" || k == "video" || k == "rewarded" || k == "banners" || k == "large" ||
           k == "fight";
}

void AdPreview::update() {
    if (done) return;
    ADManager* manager = engine().findObjectOfType<ADManager>();
    ads::VideoAdService* videos = ads::VideoAdService::current();
    if (!manager || !videos) return;
    const ADState& s = ADManager::State();
    if (kind == "interstitial") {
        // Waiting for the interstitial itself matters: ShowInterstitial would otherwise fall back
        // to a video. Returning before done is set means another try next frame.
        if (!s.interstitial || !s.interstitial->isLoaded()) return;
        ADManager::ShowInterstitial();
    } else if (kind == "video") {
        if (!videos->isReady()) return;
        ADManager::ShowDefaultVideoAd();
    } else if (kind == "rewarded") {
        if (!videos->isReady("rewardedVideo")) return;
        manager->ShowRewardedAd();
    } else if (kind == "large") {
        ADManager::ShowBannerLarge_Left();
        ADManager::ShowBannerLarge_Right();
    } else if (kind == "banners") {
        ADManager::ShowBannerBottom_Left();
        ADManager::ShowBannerBottom_Right();
    } else if (kind == "fight") {
        // The manager's start shows the two corner banners, so they are taken away first to leave
        // the smart banner alone at the top.
        ADManager::HideBannerTop_Left();
        ADManager::HideBannerTop_Right();
        ADManager::ShowSmartBanner();
    }
    done = true;
}

void enableAdPreview(Engine& engine, const std::string& kind) {
    GameObject* o = engine.createObject("AdPreview");
    o->addComponent<AdPreview>()->kind = kind;
    engine.keepAlive(o);
}

}  // namespace rh::app
