#pragma once
// An engine with the ad services on the shipped ad settings and creatives
// (without the frequency cap, and changed where a test needs), an in-memory preference store, the UI and
// an event system, and optionally an ad manager in its scene. Frames are
// 1/60 s of real time.
#include <functional>
#include <string>

#include "ads/ADManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/BannerAdService.h"
#include "platform/ads/HouseAdScreens.h"
#include "platform/ads/VideoAdService.h"
#include "platform/core/EngineRunner.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/EventSystem.h"

namespace rh::test {

ads::AdSettings shippedAdSettings();

class AdFixture {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    explicit AdFixture(const std::function<void(ads::AdSettings&)>& change = {}, bool withManager = true,
                       glm::ivec2 screen = {1920, 1080});
    ~AdFixture();

    Engine& engine() { return engine_; }
    PrefStore& prefs() { return *prefs_; }
    ads::AdNetwork& network() { return *network_; }
    ads::HouseAdScreens& screens() { return network_->screens(); }
    ADState& state() { return ADManager::State(); }
    ADManager* manager() const { return manager_; }
    ui::EventSystem& events() { return *events_; }

    void frame() { engine_.runFrame(kDt); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until the condition holds; false after maxFrames.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 600);

    // The covering ad's object at this path below it ("Close", "Skip"), or null.
    GameObject* fullScreenPart(const std::string& path) const;
    // A press and release at the centre of an object's rectangle, as a finger would.
    void tap(GameObject& object, int pointer = 0);
    void tapAt(glm::vec2 screen, int pointer = 0);

private:
    EngineRunner engine_;
    std::unique_ptr<PrefStore> prefs_;
    ads::AdNetwork* network_ = nullptr;
    ui::EventSystem* events_ = nullptr;
    ADManager* manager_ = nullptr;
};

}  // namespace rh::test
