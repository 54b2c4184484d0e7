// Scene loading and replacement for the engine.
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"

namespace rh {

namespace {
// Builds scenes from data and swaps them in for the current one. The load calls record a request
// and applyPendingLoad carries it out later: a plain load in one go, an async one over several
// frames with a step of 32. Both paths end in activate, which unloads the old scene after the new
// one was built, so bad data leaves the running scene in place. instantiate uses the same loader
// but adds to the active scene.
constexpr int kObjectsPerAsyncStep = 32;
}

std::unique_ptr<SceneData> Engine::buildScene(const std::string& name) {
    std::string err;
    auto scene = SceneLoader::load(*this, assetDir_, name, err);
    if (!scene) lastError_ = err;
    return scene;
}

// Leaves failed_ alone, so a start-up caller can handle the false itself; applyPendingLoad sets
// the flag for loads requested during play.
bool Engine::loadSceneNow(const std::string& name) {
    auto scene = buildScene(name);
    if (!scene) {
        logError("scene load failed: " + lastError_);
        return false;
    }
    activate(std::move(scene));
    return true;
}

void Engine::loadScene(const std::string& name) {
    if (buildIndexOf(name) < 0) {
        std::string current = active_ ? active_->name : std::string("no scene");
        logError("cannot load scene \"" + name + "\": it is not in the build list; \"" + current +
                 "\" goes on");
        return;
    }
    pendingLoad_ = name;
}

void Engine::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= int(buildList_.size())) {
        logError("no scene at build index " + std::to_string(buildIndex));
        return;
    }
    pendingLoad_ = buildList_[buildIndex];
}

// Replaces an earlier async request and drops its half-built scene, so loading begins afresh. The
// name is not checked against the build list here.
std::shared_ptr<AsyncSceneLoad> Engine::loadSceneAsync(const std::string& name) {
    pendingAsync_ = std::make_shared<AsyncSceneLoad>();
    pendingAsync_->scene = name;
    asyncLoader_.reset();
    return pendingAsync_;
}

std::vector<std::string> Engine::loadedScenes() const {
    std::vector<std::string> out;
    if (active_) out.push_back(active_->name);
    return out;
}

void Engine::failOnData(const std::string& message) {
    logError(message);
    if (failed_) return;
    lastError_ = message;
    failed_ = true;
}

void Engine::applyPendingLoad() {
    if (!pendingLoad_.empty()) {
        std::string name = std::move(pendingLoad_);
        // A moved-from string need not be empty. Clearing it before the load also keeps a new
        // request made by waking objects.
        pendingLoad_.clear();
        pendingAsync_.reset();
        asyncLoader_.reset();
        if (!loadSceneNow(name)) failed_ = true;
        return;
    }
    if (!pendingAsync_) return;
    auto& op = *pendingAsync_;
    if (!asyncLoader_) {
        asyncLoader_ = std::make_unique<SceneLoader>(*this, assetDir_);
        if (!asyncLoader_->begin(op.scene)) {
            lastError_ = asyncLoader_->error();
            logError("scene load failed: " + lastError_);
            op.failed = true;
            failed_ = true;
            pendingAsync_.reset();
            asyncLoader_.reset();
        }
        return;
    }
    bool built = asyncLoader_->step(kObjectsPerAsyncStep);
    if (asyncLoader_->failed()) {
        lastError_ = asyncLoader_->error();
        logError("scene load failed: " + lastError_);
        op.failed = true;
        failed_ = true;
        pendingAsync_.reset();
        asyncLoader_.reset();
        return;
    }
    // Loader progress is scaled to leave the last tenth for activation: 0.5 becomes 0.45.
    op.progress = std::min(0.9f, asyncLoader_->progress() * 0.9f);
    if (!built) return;
    op.progress = 0.9f;
    if (!op.allowSceneActivation) return;
    // Keeps the handle alive for the final writes even if the caller dropped it. Both members are
    // reset before activate, so an async load requested while objects wake is not wiped.
    auto keep = pendingAsync_;
    auto scene = asyncLoader_->take();
    asyncLoader_.reset();
    pendingAsync_.reset();
    activate(std::move(scene));
    keep->progress = 1.0f;
    keep->isDone = true;
}

std::vector<GameObject*> Engine::instantiate(const nlohmann::json& objects, GameObject* parent) {
    SceneLoader loader(*this, assetDir_);
    std::string prefix = "#";
    // From a count of 0 the prefixes run "#1/", "#2/"; a failed call uses up a number too.
    prefix.append(std::to_string(++instantiations_)).append("/");
    // The huge step builds everything in one call; its result is ignored and failed() decides.
    if (!loader.beginFromObjects(objects, "instantiated objects", prefix) ||
        (loader.step(1 << 30), loader.failed())) {
        lastError_ = loader.error();
        logError("instantiate failed: " + lastError_);
        return {};
    }
    auto built = loader.take();
    if (!active_) {
        active_ = std::make_unique<SceneData>();
        active_->name = "Untitled";
    }
    std::vector<GameObject*> roots;
    for (auto& o : built->objects) {
        GameObject* raw = o.get();
        if (!raw->parent_) {
            roots.push_back(raw);
            if (parent) {
                raw->parent_ = parent;
                parent->children_.push_back(raw);
            }
        }
        active_->objects.push_back(std::move(o));
    }
    // The moved-from list keeps its size, so 3 objects added to 10 are found at indexes 10 to 12.
    for (std::size_t i = active_->objects.size() - built->objects.size(); i < active_->objects.size(); ++i)
        makeLive(*active_->objects[i]);
    for (auto* r : roots) r->updateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
    return roots;
}

void Engine::unloadActive() {
    if (!active_) return;
    std::vector<GameObject*> doomed;
    // Raw pointers are copied first, since an instantiate call during destruction would grow the
    // list being walked.
    for (auto& o : active_->objects) doomed.push_back(o.get());
    for (auto* o : doomed) {
        o->markDestroyed();
        destroyNow(o);
    }
    // Kept-alive owners keep their entries. The lists below hold raw pointers, so they must be
    // purged before active_ frees the objects.
    auto isDoomed = [&](const Component* c) { return c->object_ && !c->object_->keepAlive_; };
    live_.erase(std::remove_if(live_.begin(), live_.end(), isDoomed), live_.end());
    ++liveGeneration_;
    toStart_.erase(std::remove_if(toStart_.begin(), toStart_.end(), isDoomed), toStart_.end());
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                  [&](const DelayedCall& d) { return isDoomed(d.owner); }),
                   delayed_.end());
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                    [&](const RunningSequence& s) { return isDoomed(s.owner); }),
                     sequences_.end());
    toDestroy_.erase(
        std::remove_if(toDestroy_.begin(), toDestroy_.end(), [](GameObject* g) { return !g->keepAlive_; }),
        toDestroy_.end());
    componentsToDestroy_.erase(
        std::remove_if(componentsToDestroy_.begin(), componentsToDestroy_.end(), isDoomed),
        componentsToDestroy_.end());
    active_.reset();
}

void Engine::activate(std::unique_ptr<SceneData> scene) {
    unloadActive();
    active_ = std::move(scene);
    logInfo("scene \"" + active_->name + "\" loaded (build index " + std::to_string(active_->buildIndex) +
            ")");
    // Loops over a copy, so a system may add or remove systems from its sceneChanged.
    for (auto* s : std::vector<EngineSystem*>(systems_)) s->sceneChanged();
    // Register every component first so look-ups made during awake see the
    // whole scene, then wake the hierarchy root by root in file order.
    for (auto& o : active_->objects) makeLive(*o);
    // Roots are gathered before any wakes, because waking code that instantiates objects would
    // invalidate the iteration.
    std::vector<GameObject*> roots;
    for (auto& o : active_->objects)
        if (!o->parent_) roots.push_back(o.get());
    for (auto* r : roots) r->updateActiveInHierarchy(true);
}

}  // namespace rh
