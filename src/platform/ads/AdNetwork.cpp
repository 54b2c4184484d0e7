/*
 * Keeps a clock of real seconds and a queue of callbacks stamped with the time they fall due. A
 * load's outcome is drawn when it is requested and waits in that queue, so the caller hears of it
 * on a later step of the clock. Each frame moves the clock, runs the callbacks that have come due
 * and then ticks the screens. The banner, video and screen objects are built over the network in
 * its constructor, and a shared cell tells ad objects when the network is gone.
 */
#include "platform/ads/AdNetwork.h"

#include "platform/ads/BannerAdService.h"
#include "platform/ads/HouseAdScreens.h"
#include "platform/ads/VideoAdService.h"
#include "platform/core/EngineInternal.h"

namespace rh::ads {

namespace {
thread_local AdNetwork* currentNetwork = nullptr;
// Timers compare accumulated frame times, which drift by a hair.
constexpr double kSlack = 1e-6;
}  // namespace

AdNetwork& AdNetwork::install(Engine& engine, AdSettings settings, std::vector<Creative> creatives,
                              std::uint64_t seed) {
    // The old network is looked up before the new one is adopted under the same type, and leaves
    // the engine's systems first so that only one is stepped.
    if (auto* old = engine.service<AdNetwork>()) EngineInternal::removeSystem(engine, old);
    auto* n = engine.adoptService(
        std::make_unique<AdNetwork>(engine, std::move(settings), std::move(creatives), seed));
    EngineInternal::addSystem(engine, n);
    return *n;
}

AdNetwork* AdNetwork::current() { return currentNetwork; }

AdNetwork::AdNetwork(Engine& engine, AdSettings settings, std::vector<Creative> creatives, std::uint64_t seed)
    : engine_(engine),
      settings_(std::move(settings)),
      creatives_(std::move(creatives)),
      random_(seed),
      self_(std::make_shared<AdNetwork*>(this)) {
    // At least one creative must exist, because nextCreative() takes its index modulo the list's
    // size.
    if (creatives_.empty()) {
        Creative plain;
        plain.id = "plain";
        plain.headline = "ROUNDHOUSE";
        plain.body = "Step into the ring.";
        plain.art.push_back(
            CreativeShape{"glove", {0.5f, 0.5f}, {0.8f, 0.8f}, {0.9f, 0.15f, 0.1f, 1}, 0, {}});
        creatives_.push_back(plain);
    }
    banners_ = std::make_unique<BannerAdService>(*this);
    videos_ = std::make_unique<VideoAdService>(*this);
    screens_ = std::make_unique<HouseAdScreens>(*this);
    currentNetwork = this;
}

AdNetwork::~AdNetwork() {
    *self_ = nullptr;
    // A replacement is constructed before it is adopted and has already made itself current by
    // then, so an older network may only clear the pointer while it still names itself.
    if (currentNetwork == this) currentNetwork = nullptr;
}

void AdNetwork::requestLoad(std::function<void(bool)> done) {
    if (!settings_.enabled) {
        // Even a certain failure goes through the queue, so `done` never runs inside
        // requestLoad().
        pending_.push_back({now_, [done] { done(false); }});
        return;
    }
    if (settings_.latency < 0.0f) return;  // this load never finishes
    std::uniform_real_distribution<double> u(0.0, 1.0);
    bool failed = u(random_) < settings_.failureRate;
    // A failed load skips the second draw, so the rates also shape the random sequence. Draws stay
    // below 1, so a rate of 1 always hits and a rate of 0 never does.
    bool filled = !failed && u(random_) < settings_.fillRate;
    pending_.push_back({now_ + settings_.latency, [done, filled] { done(filled); }});
}

void AdNetwork::after(double seconds, std::function<void()> fn) {
    pending_.push_back({now_ + seconds, std::move(fn)});
}

const Creative& AdNetwork::nextCreative() {
    // The list does not change after construction, so the reference stays valid for the network's
    // life; FullScreenAd keeps its address.
    const Creative& c = creatives_[nextCreative_ % creatives_.size()];
    ++nextCreative_;
    return c;
}

float AdNetwork::draw() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_); }

bool AdNetwork::fullScreenCapped() const {
    // With a grace of 60 this holds until 60 s; after an ad at 100 s with an interval of 120, the
    // next may come at 220 s.
    if (now_ + kSlack < settings_.launchGrace) return true;
    return anyFullScreen_ && now_ + kSlack < lastFullScreen_ + settings_.fullScreenInterval;
}

// The frame time passed in is ignored in favour of the unscaled one, so a time scale of 0 does not
// stop the ad clock.
void AdNetwork::animate(float) { pausedFrame(engine_.time().unscaledDeltaTime); }

void AdNetwork::pausedFrame(float dt) {
    now_ += dt;
    // Results may start further loads: run only those due now, in request order.
    std::vector<std::function<void()>> due;
    // Callbacks are moved out before one runs, since a callback may push to pending_ and
    // invalidate the iterator. What it adds waits for the next frame, even with no delay.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now_ + kSlack) {
            due.push_back(std::move(it->fire));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& fire : due) fire();
    screens_->tick(dt);
}

}  // namespace rh::ads
