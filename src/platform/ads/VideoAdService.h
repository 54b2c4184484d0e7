#pragma once
// The video ad service: video placements addressed by name, one of them the
// default. Initialising the service loads every placement; a placement is
// ready once its load has succeeded and it is not on screen. After a video
// has been shown the placement loads its next one by itself, and a failed
// load is tried again after a while. While the network's frequency cap
// holds, no placement reads as ready. A video plays for a few seconds with a
// countdown and a skip button, and its outcome (failed, skipped, finished)
// goes to the handler given to show, on the main loop.
#include <functional>
#include <map>
#include <string>

#include "platform/ads/AdTypes.h"

namespace rh::ads {

class AdNetwork;

class VideoAdService {
public:
    using ResultHandler = std::function<void(ShowResult)>;

    explicit VideoAdService(AdNetwork& network) : network_(network) {}
    // The current network's service on this thread, or null.
    static VideoAdService* current();

    // The first call starts loading the placements; later calls change nothing.
    void initialize(const std::string& gameId);
    bool initialized() const { return !gameId_.empty(); }
    const std::string& gameId() const { return gameId_; }

    const std::string& defaultPlacement() const;
    bool isReady() const { return isReady(defaultPlacement()); }
    bool isReady(const std::string& placement) const;
    // Shows the default placement; its outcome goes nowhere.
    void show() { show(defaultPlacement(), nullptr); }
    // A placement that is not ready (or a screen already covered by an ad)
    // reports failed on the next frame.
    void show(const std::string& placement, ResultHandler handler);

private:
    enum class State { Loading, Ready, Showing, Failed };
    void load(const std::string& placement);

    AdNetwork& network_;
    std::string gameId_;
    std::map<std::string, State> placements_;
};

}  // namespace rh::ads
