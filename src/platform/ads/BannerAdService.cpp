/*
 * Runs each ad as a small state machine whose load results arrive later through the network's
 * queue. Load callbacks hold weak references and look up both the ad and the network again when
 * they run, so either may be gone by then. A successful banner goes on screen at once, while a
 * full-screen ad takes its creative and waits for show(). The service keeps the banners alive;
 * full-screen ads belong to whoever created them.
 */
#include "platform/ads/BannerAdService.h"

#include <algorithm>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseAdScreens.h"
#include "platform/core/Log.h"

namespace rh::ads {

// ---------------------------------------------------------------- banners

BannerView::BannerView(AdNetwork& network, std::string adUnit, AdSize size, AdPosition position)
    : network_(network.token()), adUnit_(std::move(adUnit)), size_(size), position_(position) {}

BannerView::~BannerView() = default;

void BannerView::load(const AdRequest&) {
    AdNetwork* n = networkOf(network_);
    // A load in flight is not doubled, and a destroyed banner stays destroyed. A failed one may be
    // loaded again.
    if (!n || state_ == AdState::Destroyed || state_ == AdState::Loading) return;
    state_ = AdState::Loading;
    // Weak, so a waiting load does not keep the banner alive. It needs the banner to be owned by a
    // shared_ptr, as createBanner() arranges; otherwise the result is dropped.
    std::weak_ptr<BannerView> self = weak_from_this();
    n->requestLoad([self](bool filled) {
        auto b = self.lock();
        // destroy() during the load changes the state, and the late result must not bring the
        // banner on screen.
        if (!b || b->state_ != AdState::Loading) return;
        AdNetwork* net = networkOf(b->network_);
        if (!net) return;
        if (!filled) {
            b->state_ = AdState::Failed;
            return;
        }
        b->state_ = AdState::Loaded;
        b->view_ = net->screens().showBanner(*b, net->nextCreative());
    });
}

void BannerView::destroy() {
    if (state_ == AdState::Destroyed) return;
    // forget() below drops the service's reference, and view_ is still written after it.
    auto keep = shared_from_this();  // the service may hold the last reference
    state_ = AdState::Destroyed;
    if (AdNetwork* n = networkOf(network_)) {
        n->screens().removeBanner(view_);
        n->bannerService().forget(this);
    }
    view_ = {};
}

GameObject* BannerView::view() const {
    auto* rt = state_ == AdState::Loaded && networkOf(network_) ? view_.get() : nullptr;
    return rt ? &rt->gameObject() : nullptr;
}

// ---------------------------------------------------------------- interstitials and rewarded videos

FullScreenAd::FullScreenAd(AdNetwork& network, std::string adUnit, bool video)
    : network_(network.token()), adUnit_(std::move(adUnit)), video_(video) {}

void FullScreenAd::startLoad(std::string adUnit) {
    AdNetwork* n = networkOf(network_);
    // Only an idle ad loads, so each object serves one load: after a failure or a showing the game
    // needs a new object.
    if (!n || state_ != AdState::Idle) return;
    adUnit_ = std::move(adUnit);
    state_ = AdState::Loading;
    std::weak_ptr<FullScreenAd> self = weak_from_this();
    n->requestLoad([self](bool filled) {
        auto ad = self.lock();
        if (!ad || ad->state_ != AdState::Loading) return;
        AdNetwork* net = networkOf(ad->network_);
        if (!net) return;
        ad->state_ = filled ? AdState::Loaded : AdState::Failed;
        // The creative takes its turn in the rotation when the load succeeds, not when the ad is
        // shown.
        if (filled) ad->creative_ = &net->nextCreative();
    });
}

bool FullScreenAd::isLoaded() const {
    // Tested before the cap, because an ad on screen has itself started the cap's interval and
    // would otherwise read as not loaded.
    if (state_ == AdState::Showing) return true;
    AdNetwork* n = networkOf(network_);
    return state_ == AdState::Loaded && !(n && n->fullScreenCapped());
}

void FullScreenAd::show() {
    AdNetwork* n = networkOf(network_);
    if (!n || state_ != AdState::Loaded || n->fullScreenCapped() || n->screens().fullScreenShowing()) return;
    std::weak_ptr<FullScreenAd> self = weak_from_this();
    auto closed = [self](ShowResult) {
        // Whatever the result, the ad is used up. The weak reference lets the game drop the ad
        // while it is on screen.
        if (auto ad = self.lock()) ad->state_ = AdState::Used;
    };
    bool started = video_ ? n->screens().showVideo(*creative_, closed)
                          : n->screens().showInterstitial(*creative_, closed);
    // Set after the screens have started, so `closed` must come later than the show call; run
    // inside it, its Used state would be overwritten here.
    if (started) state_ = AdState::Showing;
}

// ---------------------------------------------------------------- the service

BannerAdService* BannerAdService::current() {
    AdNetwork* n = AdNetwork::current();
    return n ? &n->bannerService() : nullptr;
}

// An empty identifier leaves initialized() false.
void BannerAdService::initialize(const std::string& appId) { appId_ = appId; }

std::shared_ptr<BannerView> BannerAdService::createBanner(const std::string& adUnit, AdSize size,
                                                          AdPosition position) {
    auto b = std::make_shared<BannerView>(network_, adUnit, size, position);
    banners_.push_back(b);
    return b;
}

// Unlike a banner, this is not stored by the service. The caller must hold on to it, or the load's
// result finds nobody.
std::shared_ptr<InterstitialAd> BannerAdService::createInterstitial(const std::string& adUnit) {
    return std::make_shared<InterstitialAd>(network_, adUnit);
}

std::shared_ptr<RewardedVideoAd> BannerAdService::createRewardedVideo() {
    return std::make_shared<RewardedVideoAd>(network_);
}

// Matches by address and does nothing for an unknown banner. Erasing may release the last
// reference, which is why destroy() holds its own.
void BannerAdService::forget(const BannerView* banner) {
    banners_.erase(
        std::remove_if(banners_.begin(), banners_.end(),
                       [banner](const std::shared_ptr<BannerView>& b) { return b.get() == banner; }),
        banners_.end());
}

}  // namespace rh::ads
