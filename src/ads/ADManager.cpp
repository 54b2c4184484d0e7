/*
 * Shows and reloads ads from two services: a banner service that also supplies interstitials and
 * rewarded videos, and a video service. The slots and flags sit in one state per thread, so the
 * static operations work without a manager. Showing a loaded interstitial or rewarded video raises
 * a flag; a manager's update sees the flag, waits until the ad no longer reports itself loaded,
 * then requests the next one. Rewards are added to the score in the preferences.
 */
#include "ads/ADManager.h"

#include "common/PrefKeys.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/VideoAdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/prefs/PrefStore.h"

namespace rh {

RH_DEFINE_COMPONENT(ADManager)

namespace {

// Paid for a rewarded video.
constexpr int kRewardScore = 500;

thread_local ADState sharedState;

// Without an ad network the callers get default settings, so they need no null check of their own.
ads::AdSettings configured() {
    ads::AdNetwork* n = ads::AdNetwork::current();
    return n ? n->settings() : ads::AdSettings{};
}

// A new banner in the slot, loaded with an option-free request. The banner
// the slot held before is not removed: the slot only forgets it.
void showBanner(std::shared_ptr<ads::BannerView>& slot, const std::string& adUnit, ads::AdSize size,
                ads::AdPosition position) {
    ads::BannerAdService* banners = ads::BannerAdService::current();
    // Without a service the slot keeps what it held.
    if (!banners) return;
    slot = banners->createBanner(adUnit, size, position);
    slot->load(banners->buildRequest());
}

// An empty slot is ignored, so hiding before showing does nothing. The slot keeps its pointer to
// the destroyed view until the next show replaces it.
void hideBanner(const std::shared_ptr<ads::BannerView>& slot) {
    if (slot) slot->destroy();
}

// Reads the stored score and writes it back 500 higher, 1200 becoming 1700; without a preference
// store nothing is paid.
void addScore(Engine& engine) {
    if (auto* prefs = engine.service<PrefStore>())
        prefs->setInt(prefkeys::kScore, prefs->getInt(prefkeys::kScore) + kRewardScore);
}

}  // namespace

void ADManager::describe(TypeBuilder<ADManager>& t) {
    t.method("ShowInterstitial", &ADManager::ShowInterstitial)
        .method("ShowSmartBanner", &ADManager::ShowSmartBanner)
        .method("HideSamrtBanner", &ADManager::HideSamrtBanner)
        .method("ShowBannerTop_Left", &ADManager::ShowBannerTop_Left)
        .method("HideBannerTop_Left", &ADManager::HideBannerTop_Left)
        .method("ShowBannerTop_Right", &ADManager::ShowBannerTop_Right)
        .method("HideBannerTop_Right", &ADManager::HideBannerTop_Right)
        .method("ShowBannerLarge_Left", &ADManager::ShowBannerLarge_Left)
        .method("HideBannerLarge_Left", &ADManager::HideBannerLarge_Left)
        .method("ShowBannerLarge_Right", &ADManager::ShowBannerLarge_Right)
        .method("HideBannerLarge_Right", &ADManager::HideBannerLarge_Right)
        .method("ShowBannerBottom_Left", &ADManager::ShowBannerBottom_Left)
        .method("HideBannerBottom_Left", &ADManager::HideBannerBottom_Left)
        .method("ShowBannerBottom_Right", &ADManager::ShowBannerBottom_Right)
        .method("HideBannerBottom_Right", &ADManager::HideBannerBottom_Right)
        .method("ShowDefaultVideoAd", &ADManager::ShowDefaultVideoAd)
        .method("RequestVideo", &ADManager::RequestVideo)
        .method("RequestInterstitial", &ADManager::RequestInterstitial)
        .method("ShowRewardedAd", &ADManager::ShowRewardedAd)
        .method("ShowInterstitialOnly", &ADManager::ShowInterstitialOnly);
}

ADState& ADManager::State() { return sharedState; }

// Only drops the shared pointers and clears the flags; it calls destroy on no banner.
void ADManager::ResetState() { sharedState = ADState{}; }

// ---------------------------------------------------------------- a manager's steps

void ADManager::start() {
    engine().keepAlive(&gameObject());
    const ads::AdSettings ids = configured();
    // The services are initialised before the requests and banners below, which use the banner
    // service.
    if (auto* banners = ads::BannerAdService::current()) banners->initialize(ids.bannerAppId);
    if (auto* videos = ads::VideoAdService::current()) videos->initialize(ids.videoGameId);
    RequestVideo();
    RequestInterstitial();
    ShowBannerTop_Left();
    ShowBannerTop_Right();
}

void ADManager::update() {
    // One manager is enough: a newer one (from a scene loaded later) removes
    // itself. Managers already on their way out do not count, so two that
    // meet never both go.
    for (ADManager* m : engine().findObjectsOfType<ADManager>()) {
        // Example with managers A and B listed in that order: A reaches itself first and stays, B
        // meets the live A and destroys its own object. The order of the list thus decides who
        // stays.
        if (m == this) break;
        if (m->gameObject().destroyed()) continue;
        engine().destroy(&gameObject());
        break;
    }

    ADState& s = State();
    // The shown ad is replaced only once it stops reporting itself loaded. Clearing the flag
    // limits this to one request per showing; otherwise each frame would request again while the
    // new ad loads.
    if (s.shown && !(s.interstitial && s.interstitial->isLoaded())) {
        RequestInterstitial();
        s.shown = false;
    }
    // Same steps for the rewarded video, with its own flag, so that the two reload independently.
    if (s.showv && !(s.videoad && s.videoad->isLoaded())) {
        RequestVideo();
        s.showv = false;
    }
}

void ADManager::RequestVideo() {
    ads::BannerAdService* banners = ads::BannerAdService::current();
    if (!banners) return;
    ADState& s = State();
    s.videoad = banners->createRewardedVideo();
    s.videoad->load(banners->buildRequest(), configured().rewardedVideoUnit);
}

void ADManager::RequestInterstitial() {
    ads::BannerAdService* banners = ads::BannerAdService::current();
    if (!banners) return;
    ADState& s = State();
    s.interstitial = banners->createInterstitial(configured().interstitialUnit);
    s.interstitial->load(banners->buildRequest());
}

// ---------------------------------------------------------------- full-screen ads

void ADManager::ShowInterstitial() {
    ADState& s = State();
    // Prefers the interstitial and falls back to the video service's default ad. Only the
    // interstitial raises the flag, as the reload in update concerns it alone.
    if (s.interstitial && s.interstitial->isLoaded()) {
        s.interstitial->show();
        s.shown = true;
        return;
    }
    ads::VideoAdService* videos = ads::VideoAdService::current();
    if (videos && videos->isReady()) videos->show();
}

void ADManager::ShowInterstitialOnly() {
    ADState& s = State();
    // Unlike ShowInterstitial, no video stands in: an ad that is not loaded only leaves a log
    // line.
    if (s.interstitial && s.interstitial->isLoaded()) {
        s.interstitial->show();
        s.shown = true;
    } else {
        logInfo("Ad is not ready to show yet.");
    }
}

void ADManager::ShowDefaultVideoAd() {
    ads::VideoAdService* videos = ads::VideoAdService::current();
    if (videos && videos->isReady()) videos->show();
}

void ADManager::ShowRewardedAd() {
    ads::VideoAdService* videos = ads::VideoAdService::current();
    const std::string placement = configured().rewardedPlacement;
    // The video service's placement comes first; the rewarded video in the shared state is tried
    // only when that is not ready, so one call starts at most one video.
    if (videos && videos->isReady(placement)) {
        // The callback holds the engine and not this manager, which may be destroyed before the
        // video ends; the engine must outlive the callback.
        Engine* e = &engine();
        videos->show(placement, [e](ads::ShowResult r) { HandleShowResult(*e, r); });
        return;
    }
    ADState& s = State();
    if (s.videoad && s.videoad->isLoaded()) {
        s.videoad->show();
        s.showv = true;
        // This path pays when the video starts, not when it ends.
        addScore(engine());
    }
}

void ADManager::HandleShowResult(Engine& engine, ads::ShowResult result) {
    switch (result) {
        case ads::ShowResult::Failed:
            logError("The ad failed to be shown.");
            break;
        case ads::ShowResult::Skipped:
            logInfo("The ad was skipped before reaching the end.");
            break;
        // Only a video that ran to its end pays; skipped and failed ones are just logged.
        case ads::ShowResult::Finished:
            addScore(engine);
            break;
    }
}

// ---------------------------------------------------------------- banners

void ADManager::ShowSmartBanner() {
    showBanner(State().bannerSmart, configured().smartBannerUnit, ads::AdSize::SmartBanner,
               ads::AdPosition::Top);
}
void ADManager::HideSamrtBanner() { hideBanner(State().bannerSmart); }

void ADManager::ShowBannerTop_Left() {
    showBanner(State().bannerTop_Left, configured().topLeftBannerUnit, ads::AdSize::Banner,
               ads::AdPosition::TopLeft);
}
void ADManager::HideBannerTop_Left() { hideBanner(State().bannerTop_Left); }

void ADManager::ShowBannerTop_Right() {
    showBanner(State().bannerTop_Right, configured().topRightBannerUnit, ads::AdSize::Banner,
               ads::AdPosition::TopRight);
}
void ADManager::HideBannerTop_Right() { hideBanner(State().bannerTop_Right); }

// The two medium rectangles ask with an empty ad unit.
void ADManager::ShowBannerLarge_Left() {
    // Shares its corner with ShowBannerBottom_Left but has its own slot, so hiding one leaves the
    // other.
    showBanner(State().bannerLarge_Left, "", ads::AdSize::MediumRectangle, ads::AdPosition::BottomLeft);
}
void ADManager::HideBannerLarge_Left() { hideBanner(State().bannerLarge_Left); }

void ADManager::ShowBannerLarge_Right() {
    showBanner(State().bannerLarge_Right, "", ads::AdSize::MediumRectangle, ads::AdPosition::BottomRight);
}
void ADManager::HideBannerLarge_Right() { hideBanner(State().bannerLarge_Right); }

void ADManager::ShowBannerBottom_Left() {
    // Both bottom banners load the same configured unit, in separate slots and corners.
    showBanner(State().bannerBottom_Left, configured().testBannerUnit, ads::AdSize::Banner,
               ads::AdPosition::BottomLeft);
}
void ADManager::HideBannerBottom_Left() { hideBanner(State().bannerBottom_Left); }

void ADManager::ShowBannerBottom_Right() {
    showBanner(State().bannerBottom_Right, configured().testBannerUnit, ads::AdSize::Banner,
               ads::AdPosition::BottomRight);
}
void ADManager::HideBannerBottom_Right() { hideBanner(State().bannerBottom_Right); }

}  // namespace rh
