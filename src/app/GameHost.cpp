#include "app/GameHost.h"

#include <filesystem>

#include "app/AttractMode.h"
#include "app/ComponentList.h"
#include "platform/audio/AudioDevice.h"
#include "platform/components/AnimationSystem.h"
#include "platform/components/ListenerSystem.h"
#include "platform/components/PhysicsSystem.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/UiSystem.h"

namespace rh::app {

GameHost::GameHost(AppOptions options) : options_(std::move(options)), engine_(std::make_unique<Engine>()) {}

GameHost::~GameHost() {
    // The engine owns its systems: it unloads the scene while they still stand
    // (components talk to them as they go), then frees them while they can
    // still sign off from it.
    engine_.reset();
}

bool GameHost::boot(std::string& err) {
    Engine& e = *engine_;
    if (!options_.assetDir.empty()) e.setAssetDir(options_.assetDir);
    if (e.buildList().empty()) {
        err = e.assetDir() + "/scenes/build.json: no scenes listed";
        return false;
    }
    registerAllComponents(e.registry());
    e.random().seed(options_.seed);

    InputConfig input;
    std::string inputFile = e.assetDir() + "/settings/input.json";
    if (std::filesystem::exists(inputFile)) {
        if (!InputConfig::load(inputFile, input, err)) return false;
        e.input().configure(std::move(input));
    }
    if (!options_.inputScript.empty() && !script_.load(options_.inputScript, err)) return false;

    std::filesystem::path dir =
        options_.dataDir.empty() ? PrefStore::defaultDirectory() : std::filesystem::path(options_.dataDir);
    prefs_ = PrefStore::open(dir);
    e.setService<PrefStore>(prefs_.get());
    audio_ = audio::createAudioDevice(options_.headless);
    e.setService<audio::AudioDevice>(audio_.get());

    physics_ = e.adoptService(std::make_unique<PhysicsSystem>(e));
    e.addSystem(physics_);
    animation_ = e.adoptService(std::make_unique<AnimationSystem>(e));
    e.addSystem(animation_);
    listener_ = e.adoptService(std::make_unique<ListenerSystem>(e));
    e.addSystem(listener_);

    ui::UiSystem::install(e).setScreenSize({options_.width, options_.height});

    std::string scene = options_.scene.empty() ? e.buildList().front() : options_.scene;
    if (!e.loadSceneNow(scene)) {
        err = e.lastError();
        return false;
    }
    if (options_.aiBoth && !enableAttractMode(e)) {
        err = "--ai-both needs a fight scene";
        return false;
    }
    return true;
}

void GameHost::setRendering(bool on) {
    if (animation_) animation_->setRendering(on);
}

void GameHost::frame(float dt) {
    ++framesRun_;
    script_.feed(long(engine_->frameCount()) + 1, engine_->input());
    engine_->runFrame(dt);
    audio_->update();
}

}  // namespace rh::app
