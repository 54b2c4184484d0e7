/*
 * Shows house-ad banners and at most one full-screen ad, and runs the full-screen ad's clock. A
 * show call passes through begin, which fills full_, pauses the app and blocks input, and then
 * builds the layout and keeps references to the parts that change. From then on tick handles the
 * keys, adds the real frame time and lets updateInterstitial or updateVideo set the screen from
 * the elapsed time. Each way of closing ends in finish, which undoes what begin did and only then
 * reports the result.
 */
#include "platform/ads/HouseAdScreens.h"

#include <cmath>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/BannerAdService.h"
#include "platform/ads/HouseAdCreative.h"
#include "platform/ads/HouseAdLayouts.h"
#include "platform/audio/AppPause.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rh::ads {

namespace {
// Elapsed time is a sum of frame times and can land a hair short of a round value, so every
// threshold below is met a millionth of a second early.
constexpr double kSlack = 1e-6;
// How long a broken video's error card stays up before the player closes.
constexpr double kErrorCardSeconds = 1.5;
// Keys that press the covering ad's button.
const char* const kButtonKeys[] = {"Escape", "Return", "pad_a", "pad_b", "pad_start"};
}  // namespace

// Built on first use, and built again if the reference no longer finds the canvas.
GameObject* HouseAdScreens::canvas() {
    if (ui::Canvas* c = canvas_.get()) return &c->gameObject();
    Engine& e = network_.engine();
    GameObject* root = e.createObject(kCanvas);
    root->addComponent<ui::RectTransform>();
    auto* c = root->addComponent<ui::Canvas>();
    // Canvas units are those of a 1080-high screen, whatever its shape.
    c->referenceResolution = {1920.0f, 1080.0f};
    c->matchWidthOrHeight = 1.0f;
    c->sortOrder = 1000;
    e.keepAlive(root);
    // Full-screen ads come after the banners, so they draw on top of them.
    for (const char* name : {"Banners", "FullScreen"})
        e.createObject(name, root)->addComponent<ui::RectTransform>()->setStretch();
    canvas_ = c;
    return root;
}

// canvas() creates both layers along with the canvas, so "Banners" and "FullScreen" are the names
// that can be found here.
GameObject* HouseAdScreens::layer(const char* name) { return canvas()->findChild(name); }

// The returned view is what identifies the banner to removeBanner later. Banners do not touch
// full_, so they neither pause the app nor block its input.
ui::RectTransform* HouseAdScreens::showBanner(const BannerView& banner, const Creative& creative) {
    ui::RectTransform* view = buildBanner(layer("Banners"), banner.size(), banner.position(), creative);
    // A banner's call-to-action hands its target to the game; the banner stays.
    GameObject* action = view->gameObject().findChild("Action");
    // Not every layout needs an "Action" button; without one the banner simply gets no listener.
    // The target is copied into the listener because the creative is only borrowed for this call.
    if (auto* button = action ? action->getComponent<ui::Button>() : nullptr)
        button->addListener([this, target = creative.target] { network_.callToAction(target); });
    return view;
}

// A view that is already gone is ignored, so removing a banner twice does no harm.
void HouseAdScreens::removeBanner(const ui::UiRef<ui::RectTransform>& view) {
    if (ui::RectTransform* r = view.get()) network_.engine().destroy(&r->gameObject());
}

// Also null while an ad is still active but its root has been removed; the next tick then closes
// that ad as failed.
GameObject* HouseAdScreens::fullScreen() const {
    ui::RectTransform* r = full_.active ? full_.root.get() : nullptr;
    return r ? &r->gameObject() : nullptr;
}

// Must run before the layout is built, since the show methods fill in the rest of full_
// afterwards. The -1 in failAt and errorAt stands for "not set"; the updates test them with >= 0.
void HouseAdScreens::begin(bool video, Ended ended) {
    full_.active = true;
    full_.video = video;
    full_.elapsed = 0.0;
    full_.failAt = full_.errorAt = -1.0;
    full_.ended = std::move(ended);
    network_.fullScreenShown();
    Engine& e = network_.engine();
    e.input().setBlocked(true);
    if (auto* es = ui::EventSystem::current(e)) es->cancelPresses();
    // The ad covers the app, so the app stands still under it.
    audio::setAppPaused(e, true);
}

// When it returns false the ended callback is dropped without being called, so the caller has to
// deal with the refusal itself.
bool HouseAdScreens::showInterstitial(const Creative& creative, Ended ended) {
    if (full_.active) return false;
    begin(false, std::move(ended));
    logInfo("house ad shown: interstitial \"" + creative.id + "\"");
    ui::RectTransform* root = buildInterstitial(layer("FullScreen"), creative);
    full_.root = root;
    GameObject* close = root->gameObject().findChild("Close");
    full_.button = close->getComponent<ui::RectTransform>();
    close->getComponent<ui::Button>()->addListener([this] { finish(ShowResult::Finished); });
    full_.countdown = root->gameObject().findChild("CloseIn")->getComponent<ui::Text>();
    wireAction(root->gameObject(), creative);
    // Sets the button and the countdown before the first tick, so the ad never appears in the
    // state the layout left it in. With a close delay of 0 the button is up at once.
    updateInterstitial();
    return true;
}

bool HouseAdScreens::showVideo(const Creative& creative, Ended ended) {
    if (full_.active) return false;
    begin(true, std::move(ended));
    logInfo("house ad shown: video \"" + creative.id + "\"");
    const AdSettings& s = network_.settings();
    // One draw at the start settles whether this video will break. If it does not, failAt keeps
    // the -1 from begin and updateVideo plays to the end.
    if (network_.draw() < s.playbackFailureRate) full_.failAt = s.playbackFailureAt;
    ui::RectTransform* root = buildVideo(layer("FullScreen"), creative);
    full_.root = root;
    GameObject& r = root->gameObject();
    GameObject* skip = r.findChild("Skip");
    full_.button = skip->getComponent<ui::RectTransform>();
    // Goes through pressButton rather than straight to finish, because the same button means
    // skipped during playback and failed once the error card is up.
    skip->getComponent<ui::Button>()->addListener([this] { pressButton(); });
    full_.picture = r.findChild("Stage")->getComponent<ui::RectTransform>();
    full_.countdown = r.findChild("Countdown")->findChild("Seconds")->getComponent<ui::Text>();
    full_.progress = r.findChild("Track")->findChild("Progress")->getComponent<ui::Image>();
    full_.error = r.findChild("Error")->getComponent<ui::RectTransform>();
    wireAction(r, creative);
    updateVideo();
    return true;
}

// The call-to-action closes the ad (a video cut short counts as skipped)
// and then hands its target to the game.
void HouseAdScreens::wireAction(GameObject& root, const Creative& creative) {
    GameObject* action = root.findChild("Action");
    auto* button = action ? action->getComponent<ui::Button>() : nullptr;
    if (!button) return;
    button->addListener([this, target = creative.target] {
        // A press that arrives after the ad has closed must not hand over the target.
        if (!full_.active) return;
        finish(full_.video ? ShowResult::Skipped : ShowResult::Finished);
        network_.callToAction(target);
    });
}

// Shared by the keys and the video's skip button. It returns false when there is no ad or its
// button is not up yet, which tells tick that the key did nothing.
bool HouseAdScreens::pressButton() {
    if (!full_.active) return false;
    ui::RectTransform* b = full_.button.get();
    if (!b || !b->gameObject().activeSelf()) return false;
    if (!full_.video)
        finish(ShowResult::Finished);
    else
        finish(full_.errorAt >= 0.0 ? ShowResult::Failed : ShowResult::Skipped);
    return true;
}

// The one way out for every full-screen ad. A second call finds active false and does nothing, so
// the result is reported once.
void HouseAdScreens::finish(ShowResult result) {
    if (!full_.active) return;
    // Taken out before full_ is reset below, which would otherwise destroy the handler before it
    // could be called.
    Ended ended = std::move(full_.ended);
    logInfo(std::string("house ad closed: ") + (full_.video ? "video, " : "interstitial, ") +
            showResultName(result));
    if (ui::RectTransform* r = full_.root.get()) network_.engine().destroy(&r->gameObject());
    full_ = Full{};
    network_.engine().input().setBlocked(false);
    audio::setAppPaused(network_.engine(), false);
    // Comes last, when full_ is empty and input and app are running again, so the handler may show
    // another full-screen ad straight away.
    if (ended) ended(result);
}

// Needs real time, since no game time runs while the ad holds the app paused.
void HouseAdScreens::tick(float realDt) {
    if (!full_.active) return;
    // The root went with its engine's teardown or someone removed it: the ad is over.
    if (!full_.root.get()) {
        finish(ShowResult::Failed);
        return;
    }
    // A key works only on a button already on screen before this frame.
    Input& in = network_.engine().input();
    for (const char* key : kButtonKeys)
        if (in.rawKeyDown(key) && pressButton()) {
            // The key is taken only if it really closed the ad, so the game does not see the same
            // press once its input is unblocked. The ad is over by then, hence the return before
            // any time is added.
            in.takeKeyDown(key);
            return;
        }
    full_.elapsed += realDt;
    if (full_.video)
        updateVideo();
    else
        updateInterstitial();
}

void HouseAdScreens::updateInterstitial() {
    const double delay = network_.settings().closeDelay;
    const bool open = full_.elapsed + kSlack >= delay;
    if (ui::RectTransform* b = full_.button.get()) b->gameObject().setActive(open);
    // Rounds up, so the count ends at 1 and not at 0. With a delay of 5 and 3.2 seconds gone, 1.8
    // are left and it reads "Close in 2". The slack keeps a remainder such as 2.0000001 from
    // reading 3.
    if (ui::Text* t = full_.countdown.get())
        t->setText(open ? "" : "Close in " + std::to_string(int(std::ceil(delay - full_.elapsed - kSlack))));
}

// The checks run in order of precedence: an error card already up, then a break that is due, then
// the normal end, and only then the playing picture. Each of the first three returns, so nothing
// below touches a screen that has been closed or has stopped.
void HouseAdScreens::updateVideo() {
    const AdSettings& s = network_.settings();
    const double t = full_.elapsed;
    if (full_.errorAt >= 0.0) {
        // elapsed keeps running under the card: an error at 4.0 seconds closes the ad by itself at
        // 5.5.
        if (t + kSlack >= full_.errorAt + kErrorCardSeconds) finish(ShowResult::Failed);
        return;
    }
    // Tested before the length, so a break that falls due in the same frame as the end counts as a
    // failure.
    if (full_.failAt >= 0.0 && t + kSlack >= full_.failAt) {
        // Playback broke: the picture stops, an error card shows, the skip
        // button (if up) now closes with a failure.
        full_.errorAt = t;
        if (ui::RectTransform* e = full_.error.get()) e->gameObject().setActive(true);
        if (ui::RectTransform* p = full_.picture.get()) p->gameObject().setActive(false);
        return;
    }
    if (t + kSlack >= s.videoLength) {
        finish(ShowResult::Finished);
        return;
    }
    if (ui::RectTransform* b = full_.button.get()) b->gameObject().setActive(t + kSlack >= s.skipDelay);
    // Rounds up like the interstitial's count: 15 seconds long and 6.4 played shows 9.
    if (ui::Text* c = full_.countdown.get())
        c->setText(std::to_string(int(std::ceil(s.videoLength - t - kSlack))));
    // The length cannot be 0 here, as the check above would already have finished the video.
    if (ui::Image* p = full_.progress.get()) p->setFillAmount(float(t / s.videoLength));
    // The "video": the picture sways and breathes while it plays.
    if (ui::RectTransform* p = full_.picture.get()) {
        // The vertical swing runs at twice the rate of the horizontal one, so the picture traces a
        // flat figure of eight, 70 units to each side and 18 up and down, about every 2.9 seconds.
        // The scale moves between 0.95 and 1.05 on its own, shorter cycle.
        p->setAnchoredPosition({float(std::sin(t * 2.2) * 70.0), float(std::sin(t * 4.4) * 18.0)});
        const float k = 1.0f + 0.05f * float(std::sin(t * 3.1));
        p->transform().localScale = glm::vec3(k, k, 1.0f);
    }
}

}  // namespace rh::ads
