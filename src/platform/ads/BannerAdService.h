#pragma once
// The banner ad service: banners in fixed slots of the screen, interstitials
// and rewarded videos. Each ad is an object the game creates and loads with a
// request; loads complete later on the main loop (see AdNetwork). A banner
// shows from the moment its load succeeds until it is destroyed, whether or
// not anyone still holds it. An interstitial or a rewarded video counts as
// loaded from its load's success until the player has closed it.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdTypes.h"
#include "platform/ui/RectTransform.h"

namespace rh {
class GameObject;
}

namespace rh::ads {

class AdNetwork;
struct Creative;

enum class AdState { Idle, Loading, Loaded, Failed, Showing, Used, Destroyed };

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(AdNetwork& network, std::string adUnit, AdSize size, AdPosition position);
    ~BannerView();

    const std::string& adUnit() const { return adUnit_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    AdState state() const { return state_; }

    void load(const AdRequest& request);
    void destroy();
    bool isLoaded() const { return state_ == AdState::Loaded; }
    // The banner's object on screen while it shows, else null.
    GameObject* view() const;

private:
    std::weak_ptr<AdNetwork*> network_;
    std::string adUnit_;
    AdSize size_;
    AdPosition position_;
    AdState state_ = AdState::Idle;
    ui::UiRef<ui::RectTransform> view_;
};

// An ad that covers the screen until the player closes it.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    explicit FullScreenAd(AdNetwork& network, std::string adUnit, bool video);
    virtual ~FullScreenAd() = default;

    const std::string& adUnit() const { return adUnit_; }
    AdState state() const { return state_; }
    // Loaded and not yet closed (it still counts while on screen); an ad
    // held back by the frequency cap reads as not loaded.
    bool isLoaded() const;
    bool showing() const { return state_ == AdState::Showing; }
    // Shows a loaded ad that is not on screen yet; nothing otherwise, while
    // another full-screen ad covers the screen, or while the cap holds.
    void show();

protected:
    void startLoad(std::string adUnit);

private:
    std::weak_ptr<AdNetwork*> network_;
    std::string adUnit_;
    bool video_;
    AdState state_ = AdState::Idle;
    const Creative* creative_ = nullptr;  // chosen when the load succeeds
};

class InterstitialAd : public FullScreenAd {
public:
    InterstitialAd(AdNetwork& network, std::string adUnit)
        : FullScreenAd(network, std::move(adUnit), false) {}
    void load(const AdRequest&) { startLoad(adUnit()); }
};

class RewardedVideoAd : public FullScreenAd {
public:
    explicit RewardedVideoAd(AdNetwork& network) : FullScreenAd(network, "", true) {}
    void load(const AdRequest&, const std::string& adUnit) { startLoad(adUnit); }
};

class BannerAdService {
public:
    explicit BannerAdService(AdNetwork& network) : network_(network) {}
    // The current network's service on this thread, or null.
    static BannerAdService* current();

    void initialize(const std::string& appId);
    bool initialized() const { return !appId_.empty(); }
    const std::string& appId() const { return appId_; }

    AdRequest buildRequest() const { return {}; }
    std::shared_ptr<BannerView> createBanner(const std::string& adUnit, AdSize size, AdPosition position);
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnit);
    std::shared_ptr<RewardedVideoAd> createRewardedVideo();

    // Banners created and not destroyed, oldest first.
    const std::vector<std::shared_ptr<BannerView>>& banners() const { return banners_; }
    void forget(const BannerView* banner);

private:
    AdNetwork& network_;
    std::string appId_;
    std::vector<std::shared_ptr<BannerView>> banners_;
};

}  // namespace rh::ads
