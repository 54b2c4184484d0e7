/*
 * Builds an engine with the ad services for a test and drives it by hand. The constructor installs
 * the services, then the test steps frames, looks up parts of the covering ad and taps them.
 * ADManager keeps its state outside any instance, so it is reset both before and after each
 * fixture.
 */
#include "AdFixture.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/Log.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace rh::test {

ads::AdSettings shippedAdSettings() {
    ads::AdSettings s;
    std::string err;
    if (!ads::AdSettings::load(std::string(RH_ASSET_DIR) + "/settings/ads.json", s, err))
        ADD_FAILURE() << err;
    return s;
}

AdFixture::AdFixture(const std::function<void(ads::AdSettings&)>& change, bool withManager,
                     glm::ivec2 screen) {
    setLogToStderr(false);
    ADManager::ResetState();
    prefs_ = PrefStore::openInMemory();
    engine_.setService<PrefStore>(prefs_.get());
    ui::UiSystem::install(engine_).setScreenSize(screen);
    ads::AdSettings s = shippedAdSettings();
    // Most cases look at one ad at a time: the frequency cap is lifted unless
    // a case puts it back (FrequencyCapTest does).
    s.fullScreenInterval = s.launchGrace = 0.0f;
    // Runs after the two waits are zeroed, so a case can put them back, and before the network is
    // installed with the settings.
    if (change) change(s);
    std::vector<ads::Creative> creatives;
    std::string err;
    if (!ads::loadCreatives(std::string(RH_ASSET_DIR) + "/ads", creatives, err)) ADD_FAILURE() << err;
    network_ = &ads::AdNetwork::install(engine_, s, creatives, 11);
    events_ = &ui::EventSystem::ensure(engine_);
    if (withManager) manager_ = engine_.createObject("ADManager")->addComponent<ADManager>();
}

AdFixture::~AdFixture() { ADManager::ResetState(); }

// The condition is checked before each frame and once after the last, so one that already holds
// runs no frame.
bool AdFixture::runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        frame();
    }
    return done();
}

GameObject* AdFixture::fullScreenPart(const std::string& path) const {
    GameObject* root = network_->screens().fullScreen();
    if (!root) return nullptr;
    GameObject* o = root;
    // A name that isn't found ends the walk with null.
    std::stringstream parts(path);
    std::string part;
    while (o && std::getline(parts, part, '/')) o = o->findChild(part);
    return o;
}

void AdFixture::tapAt(glm::vec2 at, int pointer) {
    events_->pointerDown(pointer, at.x, at.y);
    events_->pointerUp(pointer, at.x, at.y);
}

void AdFixture::tap(GameObject& object, int pointer) {
    // Brings rectangles up to date, so the tap doesn't aim at an old position.
    ui::layoutNow(engine_);
    tapAt(object.getComponent<ui::RectTransform>()->screenRect().center(), pointer);
}

}  // namespace rh::test
