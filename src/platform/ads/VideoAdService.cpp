/*
 * Keeps a state for each named placement and moves it from loading to ready or failed, to showing,
 * and back to loading when the video ends. The network answers later, so each callback first
 * checks through the network's token that the network still exists before it touches this object.
 */
#include "platform/ads/VideoAdService.h"

#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseAdScreens.h"

namespace rh::ads {

VideoAdService* VideoAdService::current() {
    AdNetwork* n = AdNetwork::current();
    return n ? &n->videoService() : nullptr;
}

const std::string& VideoAdService::defaultPlacement() const { return network_.settings().defaultPlacement; }

void VideoAdService::initialize(const std::string& gameId) {
    // A stored id is what marks the service as initialised, so an empty one cannot count as the
    // first call.
    if (initialized() || gameId.empty()) return;
    gameId_ = gameId;
    load(network_.settings().defaultPlacement);
    load(network_.settings().rewardedPlacement);
}

bool VideoAdService::isReady(const std::string& placement) const {
    auto it = placements_.find(placement);
    // The cap is checked on each query and leaves the state alone, so a loaded placement reads as
    // ready again once the cap lifts.
    return it != placements_.end() && it->second == State::Ready && !network_.fullScreenCapped();
}

void VideoAdService::load(const std::string& placement) {
    placements_[placement] = State::Loading;
    std::weak_ptr<AdNetwork*> token = network_.token();
    network_.requestLoad([this, token, placement](bool filled) {
        if (!networkOf(token)) return;
        placements_[placement] = filled ? State::Ready : State::Failed;
        if (filled) return;
        // Try again later; the retry is a load like any other.
        network_.after(network_.settings().placementRetry, [this, token, placement] {
            // If another load has begun in the meantime the state is no longer Failed, and this
            // retry gives way to it.
            if (networkOf(token) && placements_[placement] == State::Failed) load(placement);
        });
    });
}

void VideoAdService::show(const std::string& placement, ResultHandler handler) {
    auto report = [handler](ShowResult r) {
        if (handler) handler(r);
    };
    if (!isReady(placement) || network_.screens().fullScreenShowing()) {
        // Posted, not called, so the handler does not run inside show.
        network_.post([report] { report(ShowResult::Failed); });
        return;
    }
    placements_[placement] = State::Showing;
    std::weak_ptr<AdNetwork*> token = network_.token();
    bool started =
        network_.screens().showVideo(network_.nextCreative(), [this, token, placement, report](ShowResult r) {
            if (!networkOf(token)) return;
            // Reloading first means the handler already finds the placement loading, not showing.
            load(placement);
            report(r);
        });
    if (!started) {
        // The loaded video was not used, so the placement stays available.
        placements_[placement] = State::Ready;
        network_.post([report] { report(ShowResult::Failed); });
    }
}

}  // namespace rh::ads
