#pragma once
// Draws the house ads with the UI kit, on a canvas of their own that stays
// across scene loads and lies over every other screen ("HouseAds", canvas
// units of a 1080-high screen):
//   HouseAds/Banners/<slot banners>
//   HouseAds/FullScreen/Interstitial  (…/Close appears after the close delay)
//   HouseAds/FullScreen/Video         (…/Countdown, …/Progress, …/Skip, …/Error)
// While a full-screen ad shows, the app is paused (no game time runs, the
// game's sounds hold; see audio::setAppPaused) and the input is blocked for
// the game underneath
// (keys, buttons, axes, and pointer presses, which the ad takes), and the
// ad's own button answers the mouse, a touch, Escape, Enter and the pad's
// A, B and Start. Each show and close is logged ("house ad shown:
// interstitial \"ladder\"", "house ad closed: video, skipped"). Its
// call-to-action button closes it and hands the creative's target to the
// network's action handler; a banner's (the smart banner's, a medium
// rectangle's) hands it over and the banner stays.
#include <functional>

#include "platform/ads/AdTypes.h"
#include "platform/ui/UiComponent.h"

namespace rh::ui {
class Canvas;
class RectTransform;
class Text;
class Image;
}  // namespace rh::ui

namespace rh::ads {

class AdNetwork;
class BannerView;
struct Creative;

class HouseAdScreens {
public:
    using Ended = std::function<void(ShowResult)>;
    static constexpr const char* kCanvas = "HouseAds";

    explicit HouseAdScreens(AdNetwork& network) : network_(network) {}

    ui::RectTransform* showBanner(const BannerView& banner, const Creative& creative);
    void removeBanner(const ui::UiRef<ui::RectTransform>& view);

    bool fullScreenShowing() const { return full_.active; }
    // False when another full-screen ad is showing. An interstitial always
    // ends as finished.
    bool showInterstitial(const Creative& creative, Ended ended);
    bool showVideo(const Creative& creative, Ended ended);

    // The covering screen, or null.
    GameObject* fullScreen() const;
    // Runs the button of the covering screen (close, or skip) if it shows.
    bool pressButton();

    void tick(float realDt);

private:
    struct Full {
        bool active = false;
        bool video = false;
        double elapsed = 0.0;
        double failAt = -1.0;   // video: when playback breaks, or never
        double errorAt = -1.0;  // video: when the error card came up
        Ended ended;
        ui::UiRef<ui::RectTransform> root, button, picture;
        ui::UiRef<ui::Text> countdown;
        ui::UiRef<ui::Image> progress;
        ui::UiRef<ui::RectTransform> error;
    };

    GameObject* canvas();
    GameObject* layer(const char* name);
    void begin(bool video, Ended ended);
    void wireAction(GameObject& root, const Creative& creative);
    void finish(ShowResult result);
    void updateInterstitial();
    void updateVideo();

    AdNetwork& network_;
    ui::UiRef<ui::Canvas> canvas_;
    Full full_;
};

}  // namespace rh::ads
