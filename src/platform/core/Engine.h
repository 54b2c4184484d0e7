#pragma once
// The engine: scene objects and their components, the frame loop, game time,
// delayed calls and timed sequences, scene loading and look-ups.
//
// One frame: apply a pending scene load; poll input; start; physics steps
// (fixedUpdate, then the physics systems) for as much game time as the frame
// allows; update; due delayed calls and timed sequences; animation systems;
// render and overlay systems; destroy what was destroyed during the frame.
#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTable.h"
#include "platform/core/Random.h"
#include "platform/core/SceneData.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace rh {

// Engine-side work that runs at fixed points of the frame (physics world,
// animation, rendering, audio). Systems find their components themselves.
class SceneLoader;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // At the start of every frame, once a pending scene load has been applied
    // and before the frame's input is taken (scripted input feeds here).
    virtual void frameStarted() {}
    virtual void physicsStep(float /*dt*/) {}
    virtual void animate(float /*dt*/) {}
    virtual void render() {}
    virtual void overlay() {}
    virtual void sceneChanged() {}
    // In place of animate on a frame of an app pause (see Engine::setAppPaused):
    // for the few systems that live on in real time while the game stands
    // still (the full-screen ad that paused it).
    virtual void pausedFrame(float /*realDt*/) {}
};

struct AsyncSceneLoad {
    std::string scene;
    float progress = 0.0f;  // 0 to 0.9 while loading, 1 once activated
    bool allowSceneActivation = true;
    bool isDone = false;
    bool failed = false;
};

// What game code sees of the engine: time, random numbers, input, scenes,
// objects and their look-ups, and services. The host that runs the engine
// (frame loop, systems, component registry, asset folder) reaches the rest
// through EngineRunner; the engine's own systems through EngineInternal.
class Engine {
public:
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    std::uint64_t frameCount() const { return frameCount_; }
    // Ends the run after this frame.
    void quit() { quitRequested_ = true; }

    // The app pause, as a phone's system pauses an app that a full-screen ad
    // (or another app) covers: while it lasts a frame runs no game code and no
    // game time at all (no scene load, start, physics step, update, delayed
    // call, timed sequence or animation); systems get pausedFrame instead of
    // animate, and the screen is still drawn. Lifting it resumes exactly where
    // it stopped. Unlike a time scale of 0 (the game's own pause), nothing of
    // the game sees it, so a fight the player paused stays paused.
    void setAppPaused(bool paused) { appPaused_ = paused; }
    bool appPaused() const { return appPaused_; }

    // ---- scenes
    // Where scene files live: <assetDir>/scenes/<name>.json, build list in
    // <assetDir>/scenes/build.json, prefabs in <assetDir>/prefabs/.
    const std::string& assetDir() const { return assetDir_; }
    const std::vector<std::string>& buildList() const { return buildList_; }
    int buildIndexOf(const std::string& scene) const;
    // Replaces the current scene at the start of the next frame.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(const std::string& name);
    const std::string& lastError() const { return lastError_; }
    // Bad data met after the scene was built (an asset a component opens as
    // it wakes): logged, kept as lastError(), and the run stops as on a
    // failed load. The first message is kept.
    void failOnData(const std::string& message);
    const SceneData* activeScene() const { return active_.get(); }

    // ---- objects
    GameObject* createObject(const std::string& name, GameObject* parent = nullptr);
    // Builds objects written as in a scene file (prefab instances with
    // overrides included) into the running scene under `parent`, waking them
    // as if they had been loaded. Returns the new top-level objects; empty,
    // with lastError() set, on bad data.
    std::vector<GameObject*> instantiate(const nlohmann::json& objects, GameObject* parent = nullptr);
    void destroy(GameObject* object);  // at the end of the frame, with its children
    void destroy(Component* component);
    void keepAlive(GameObject* object);  // survives scene loads (moves with its root)

    // First active object with the tag.
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    GameObject* findByPath(const std::string& path) const;
    GameObject* findById(const std::string& id) const;

    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (auto* c : componentsOf<T>())
            if (!c->destroyed_ && (includeInactive || c->isActiveAndEnabled())) return componentAs<T>(c);
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* c : componentsOf<T>())
            if (!c->destroyed_ && (includeInactive || c->isActiveAndEnabled()))
                out.push_back(componentAs<T>(c));
        return out;
    }

    // ---- services the platform offers the game (preferences, audio, ...)
    template <class T>
    void setService(T* service) {
        services_[std::type_index(typeid(T))] = service;
    }
    // Gives the engine ownership of a service; it lives as long as the engine.
    template <class T>
    T* adoptService(std::unique_ptr<T> service) {
        T* raw = service.get();
        ownedServices_.push_back(std::shared_ptr<void>(std::move(service)));
        setService<T>(raw);
        return raw;
    }
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

protected:
    // Only an EngineRunner makes an engine.
    Engine();

    // ---- for the host (see EngineRunner)
    ComponentRegistry& registry() { return registry_; }
    void runFrame(float realDeltaSeconds);
    void addSystem(EngineSystem* system) { systems_.push_back(system); }
    void removeSystem(EngineSystem* system);
    bool quitRequested() const { return quitRequested_; }
    void setAssetDir(std::string dir);
    // Loads and activates a scene at once (start-up, tests). False with
    // lastError() set when the scene data is bad; the current scene stays.
    bool loadSceneNow(const std::string& name);
    // Destroys every object, kept-alive ones too, with their hooks: a host
    // calls it while the systems and services the components use still live,
    // then takes those down, then the engine.
    void unloadAll();
    // Set when a scene change requested during play failed on bad data, or
    // when a component found its data broken (failOnData).
    bool failed() const { return failed_; }
    std::vector<std::string> loadedScenes() const;
    void forEachObject(const std::function<void(GameObject&)>& fn) const;
    // How many times objects were instantiated: their ids count with it. A
    // replay of a scene puts back the count its first run started from.
    std::uint64_t instantiationCount() const { return instantiations_; }
    void setInstantiationCount(std::uint64_t n) { instantiations_ = n; }
    // Every component of the loaded scenes, in creation order.
    const std::vector<Component*>& liveComponents() const { return live_; }

private:
    friend class Component;
    friend class GameObject;
    friend class SceneLoader;
    friend struct EngineInternal;

    // ---- used by Component and GameObject
    void invoke(Component* c, std::string_view method, float delay);
    void cancelInvoke(Component* c, std::string_view method);
    bool isInvoking(const Component* c, std::string_view method) const;
    void startSequence(Component* c, Sequence seq);
    void stopSequences(Component* c);
    void objectActivated(GameObject& o);    // became active in hierarchy
    void objectDeactivated(GameObject& o);  // stopped being active in hierarchy
    void componentAdded(Component& c);
    void componentEnabledChanged(Component& c);

    // Live components of a type (or derived from it), in creation order; the
    // list is rebuilt only after components were added or removed. Each
    // queried type has a slot numbered once per process, so a look-up is an
    // index, not a hash of the type's name.
    const std::vector<Component*>& componentsOf(std::size_t slot, bool (*isA)(Component*)) const;
    static std::size_t nextTypeSlot();
    template <class T>
    static std::size_t typeSlot() {
        static const std::size_t slot = nextTypeSlot();
        return slot;
    }
    template <class T>
    const std::vector<Component*>& componentsOf() const {
        return componentsOf(typeSlot<T>(), [](Component* c) { return componentAs<T>(c) != nullptr; });
    }

    struct TypeCache {
        std::uint64_t generation = ~0ull;
        std::vector<Component*> components;
    };
    // The live components whose class overrides a per-frame hook, in
    // creation order (see TypeInfo's hook flags).
    const std::vector<Component*>& hookCallers(TypeCache& cache, bool TypeInfo::*hook) const;
    // Calls the hook of every started, enabled live component that has it.
    // Components added meanwhile come after the others and are called too.
    void callHook(TypeCache& cache, bool TypeInfo::*hook, void (Component::*fn)());
    struct DelayedCall {
        Component* owner;
        std::string method;
        double due;
        std::uint64_t order;
    };
    struct RunningSequence {
        Component* owner;
        Sequence seq;
        double resumeAt;
        std::uint64_t frameQueued;
        bool waitFrame;
    };

    void applyPendingLoad();
    void runPausedFrame(float realDeltaSeconds);
    void activate(std::unique_ptr<SceneData> scene);
    void unloadActive();
    void makeLive(GameObject& o);
    void refreshEnabledState(Component& c);
    void runPhysicsSteps();
    void runDelayedCalls();
    void runSequences();
    void resumeSequence(RunningSequence& rs);
    void flushDestroyed();
    void destroyNow(GameObject* o);
    bool readBuildList();
    std::unique_ptr<SceneData> buildScene(const std::string& name);

    // First member, so it outlives every object the engine still holds.
    ObjectTable objects_;
    ComponentRegistry registry_;
    Time time_;
    Random random_;
    Input input_;
    std::vector<EngineSystem*> systems_;
    std::unordered_map<std::type_index, void*> services_;
    std::vector<std::shared_ptr<void>> ownedServices_;

    std::string assetDir_;
    std::vector<std::string> buildList_;
    std::unique_ptr<SceneData> active_;
    std::unique_ptr<SceneData> persistent_;  // keep-alive objects
    std::string pendingLoad_;
    std::shared_ptr<AsyncSceneLoad> pendingAsync_;
    std::unique_ptr<SceneLoader> asyncLoader_;
    std::string lastError_;
    bool failed_ = false;

    std::vector<Component*> live_;
    std::uint64_t liveGeneration_ = 0;  // bumped whenever live_ changes
    // By type slot; a deque, so a list handed out stays where it is when a
    // type queried for the first time adds a slot.
    mutable std::deque<TypeCache> typeCache_;
    TypeCache fixedUpdaters_, updaters_, guiDrawers_;
    std::vector<Component*> toStart_;
    std::vector<GameObject*> toDestroy_;
    std::vector<Component*> componentsToDestroy_;
    std::vector<DelayedCall> delayed_;
    std::vector<RunningSequence> sequences_;
    std::uint64_t callOrder_ = 0;
    std::uint64_t instantiations_ = 0;
    std::set<std::string> warnedCalls_;
    std::uint64_t frameCount_ = 0;
    bool quitRequested_ = false;
    bool appPaused_ = false;
};

}  // namespace rh
