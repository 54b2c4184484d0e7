#pragma once
// The house-ad network behind both ad services: it completes loads on the
// main loop after the configured latency (with the configured fill and
// failure rates), hands out creatives in turn and owns the screens that
// draw the ads. Time here is real time: ads load and play on while the game
// is paused (global time scale 0), and they never change the time scale. A
// full-screen ad pauses the app for as long as it covers the screen, and the
// network caps how often full-screen ads come (AdSettings).
//
// One network per engine (the engine owns it); the one installed last on a
// thread is that thread's current network, which the game's shared ad
// operations reach without an engine at hand.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/AdSettings.h"
#include "platform/ads/HouseAdCreative.h"
#include "platform/core/Engine.h"

namespace rh::ads {

class BannerAdService;
class VideoAdService;
class HouseAdScreens;

class AdNetwork : public EngineSystem {
public:
    // `creatives` must not be empty.
    static AdNetwork& install(Engine& engine, AdSettings settings, std::vector<Creative> creatives,
                              std::uint64_t seed);
    static AdNetwork* current();

    AdNetwork(Engine& engine, AdSettings settings, std::vector<Creative> creatives, std::uint64_t seed);
    ~AdNetwork() override;

    Engine& engine() { return engine_; }
    const AdSettings& settings() const { return settings_; }
    BannerAdService& bannerService() { return *banners_; }
    VideoAdService& videoService() { return *videos_; }
    HouseAdScreens& screens() { return *screens_; }

    // Starts one load: `done` runs on the main loop once the latency has
    // passed, with true when an ad was served. Never, when loads never finish.
    void requestLoad(std::function<void(bool)> done);
    // Runs `fn` on the main loop's next ad step (after the frame's updates).
    void post(std::function<void()> fn) { after(0.0, std::move(fn)); }
    // Runs `fn` on the first ad step at least `seconds` of real time from now.
    void after(double seconds, std::function<void()> fn);

    // The next creative in turn.
    const Creative& nextCreative();
    // A draw between 0 and 1 (playback failures).
    float draw();
    // Seconds of real time since the network was installed.
    double now() const { return now_; }

    // The frequency cap: true while no full-screen ad may show (within the
    // launch grace, or too soon after the last one).
    bool fullScreenCapped() const;
    // What a call-to-action does in the game: given the creative's target, on
    // the main loop, once its ad has closed. None set: the button only closes.
    using ActionHandler = std::function<void(const std::string& target)>;
    void setActionHandler(ActionHandler handler) { action_ = std::move(handler); }
    void callToAction(const std::string& target) {
        if (action_) action_(target);
    }

    // A full-screen ad came on screen.
    void fullScreenShown() {
        lastFullScreen_ = now_;
        anyFullScreen_ = true;
    }

    // Ad objects keep this to notice that the network (and its engine) is gone.
    std::weak_ptr<AdNetwork*> token() const { return self_; }

    void animate(float dt) override;
    // Ads live in real time: they go on while the game is paused for them.
    void pausedFrame(float realDt) override;

private:
    struct Pending {
        double due;
        std::function<void()> fire;
    };

    Engine& engine_;
    AdSettings settings_;
    std::vector<Creative> creatives_;
    std::size_t nextCreative_ = 0;
    std::mt19937_64 random_;
    std::unique_ptr<BannerAdService> banners_;
    std::unique_ptr<VideoAdService> videos_;
    std::unique_ptr<HouseAdScreens> screens_;
    std::vector<Pending> pending_;
    double now_ = 0.0;
    ActionHandler action_;
    double lastFullScreen_ = 0.0;
    bool anyFullScreen_ = false;
    std::shared_ptr<AdNetwork*> self_;
};

// The network that `token` names, or null once it is gone.
inline AdNetwork* networkOf(const std::weak_ptr<AdNetwork*>& token) {
    auto p = token.lock();
    return p ? *p : nullptr;
}

}  // namespace rh::ads
