#include "app/GameHost.h"

#include <filesystem>
#include <random>

#include "ads/ADManager.h"
#include "app/AdPreview.h"
#include "app/AttractMode.h"
#include "app/ComponentList.h"
#include "app/FightReplay.h"
#include "app/FrameTimeOverlay.h"
#include "app/PrefOverride.h"
#include "app/SceneFlags.h"
#include "common/ControlBindings.h"
#include "frontend/VideoOptions.h"
#include "match/FKManage.h"
#include "platform/ads/AdNetwork.h"
#include "platform/audio/AudioDevice.h"
#include "platform/components/AnimationSystem.h"
#include "platform/components/ListenerSystem.h"
#include "platform/components/PhysicsSystem.h"
#include "platform/core/EngineRunner.h"
#include "platform/core/Log.h"
#include "platform/net/NetworkSystem.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/UiSystem.h"

namespace rh::app {

GameHost::GameHost(AppOptions options)
    : options_(std::move(options)), engine_(std::make_unique<EngineRunner>()) {}

GameHost::~GameHost() {
    // The recording is written however the run ended, failures included.
    if (recorder_ && !options_.record.empty()) {
        std::string err;
        if (!recorder_->save(options_.record, err)) logError(err);
    }
    // Components may still talk to the services while the scene unloads, and
    // the systems take themselves out of the engine as they go: the engine
    // goes last.
    engine_->unloadAll();
    if (replay_) engine_->removeSystem(replay_.get());
    replay_.reset();
    recorder_.reset();
    online_.system.reset();
    script_.reset();
    flags_.reset();
    animation_.reset();
    listener_.reset();
    if (frameTimes_) engine_->removeSystem(frameTimes_.get());
    frameTimes_.reset();
    physics_.reset();
    engine_.reset();
}

bool GameHost::boot(std::string& err) {
    EngineRunner& e = *engine_;
    if (!options_.assetDir.empty()) e.setAssetDir(options_.assetDir);
    if (e.buildList().empty()) {
        err = e.assetDir() + "/scenes/build.json: no scenes listed";
        return false;
    }
    registerAllComponents(e.registry());
    // A played game draws new numbers on every launch (two players' copies
    // must not pick the same room name); headless runs repeat unless seeded.
    e.random().seed(options_.seedGiven || options_.headless ? options_.seed : std::random_device{}());

    InputConfig input;
    std::string inputFile = e.assetDir() + "/settings/input.json";
    if (std::filesystem::exists(inputFile)) {
        if (!InputConfig::load(inputFile, input, err)) return false;
        e.input().configureShipped(std::move(input));
    }
    script_ = std::make_unique<ScriptPlayer>(e, glm::ivec2(options_.width, options_.height));
    if (!options_.inputScript.empty()) {
        InputScript script;
        if (!script.load(options_.inputScript, err)) return false;
        // A recording replays with its own seed and frame rate unless told otherwise.
        if (script.seed() && !options_.seedGiven) options_.seed = *script.seed();
        if (script.fps() && !options_.fpsGiven) options_.fps = *script.fps();
        e.random().seed(options_.seed);
        script_->setScript(std::move(script));
    }
    e.addSystem(script_.get());
    // Every run records what it receives: --record writes it out at the end,
    // and the last fight's replay plays its part again.
    recorder_ = std::make_unique<InputRecorder>(options_.seed, options_.fps);
    recorder_->listenTo(e.input());
    // Keys and axes reach the recorder through the input; pointer lines and clicks do not.
    script_->onPlayed([this](const InputEvent& ev) {
        if (recorder_ && ev.kind != InputEvent::Kind::Down && ev.kind != InputEvent::Kind::Up &&
            ev.kind != InputEvent::Kind::Axis)
            recorder_->add(ev);
    });
    replay_ = std::make_unique<FightReplay>(
        e, *recorder_, *script_, glm::ivec2(options_.width, options_.height), !options_.record.empty());
    e.addSystem(replay_.get());
    e.setService<ReplayControl>(replay_.get());

    std::filesystem::path dir =
        options_.dataDir.empty() ? PrefStore::defaultDirectory() : std::filesystem::path(options_.dataDir);
    prefs_ = PrefStore::open(dir);
    e.setService<PrefStore>(prefs_.get());
    for (const auto& text : options_.prefs) {
        PrefOverride p;
        if (!parsePrefOverride(text, p, err)) return false;
        applyPrefOverride(*prefs_, p);
    }
    // The controls the player chose in the options.
    InputConfig controls = e.input().config();
    applyStoredBindings(*prefs_, controls);
    e.input().configure(std::move(controls));
    // Without a window the options reach a display that keeps what it is told.
    display_ = std::make_unique<HeadlessDisplay>(launchVideo());
    e.setService<DisplayControl>(display_.get());
    audio_ = audio::createAudioDevice(options_.headless);
    e.setService<audio::AudioDevice>(audio_.get());

    physics_ = std::make_unique<PhysicsSystem>(e);
    e.addSystem(physics_.get());
    animation_ = std::make_unique<AnimationSystem>(e);
    e.addSystem(animation_.get());
    listener_ = std::make_unique<ListenerSystem>(e);
    e.addSystem(listener_.get());
    frameTimes_ = std::make_unique<FrameTimeOverlay>(e);
    e.addSystem(frameTimes_.get());

    ui::UiSystem::install(e).setScreenSize({options_.width, options_.height});
    if (!installOnline(e, options_, online_, err)) return false;
    if (!installAds(err)) return false;

    std::string scene = options_.scene.empty() ? e.buildList().front() : options_.scene;
    if (!e.loadSceneNow(scene) || e.failed()) {
        err = e.lastError();
        return false;
    }
    // The ad manager belongs to the whole run: added once to the first scene,
    // it keeps itself across scene loads.
    if (!e.findObjectOfType<ADManager>(true)) e.createObject("ADManager")->addComponent<ADManager>();
    if (!options_.adsPreview.empty()) enableAdPreview(e, options_.adsPreview);
    // A run that starts in the menus meets its fights later (SceneFlags).
    if (options_.aiBoth && e.findObjectOfType<FKManage>(true) && !enableAttractMode(e)) {
        err = "--ai-both needs a fight scene";
        return false;
    }
    flags_ = std::make_unique<SceneFlags>(e, options_);
    flags_->apply();
    e.addSystem(flags_.get());
    return true;
}

bool GameHost::installAds(std::string& err) {
    Engine& e = *engine_;
    ads::AdSettings settings;
    if (!ads::AdSettings::load(e.assetDir() + "/settings/ads.json", settings, err)) return false;
    if (options_.adsOff) settings.enabled = false;
    // A preview shows its ad at once, as does a run told to lift the cap.
    if (options_.adsUncapped || !options_.adsPreview.empty())
        settings.fullScreenInterval = settings.launchGrace = 0.0f;
    std::vector<ads::Creative> creatives;
    if (!ads::loadCreatives(e.assetDir() + "/" + settings.creatives, creatives, err)) return false;
    ads::AdNetwork::install(e, std::move(settings), std::move(creatives), options_.seed);
    // A new run starts with no ads.
    ADManager::ResetState();
    return true;
}

VideoSettings GameHost::launchVideo() const {
    VideoSettings commandLine;
    commandLine.size = {options_.width, options_.height};
    commandLine.fullscreen = options_.fullscreen;
    return launchVideoSettings(*prefs_, commandLine, {options_.sizeGiven, options_.fullscreenGiven});
}

void GameHost::setRendering(bool on) {
    if (animation_) animation_->setRendering(on);
}

std::string GameHost::error() const {
    if (script_ && script_->failed()) return script_->error();
    return engine_->lastError();
}

void GameHost::frame(float dt) {
    ++framesRun_;
    engine_->runFrame(dt);
    if (recorder_) recorder_->setNextFrame(long(engine_->frameCount()) + 1);
    audio_->update();
}

}  // namespace rh::app
