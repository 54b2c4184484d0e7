/*
 * Runs the frame loop and owns the scene objects, their component hooks, delayed calls and timed
 * sequences. A frame applies a pending load, starts new components, makes the physics steps,
 * updates, runs due calls and sequences, then lets the systems animate and draw. Components sit in
 * live_, and liveGeneration_ tells the cached lists drawn from it when to rebuild. Destroying only
 * queues; flushDestroyed at the end of the frame runs the last hooks and frees the objects, so
 * pointers to them last until then.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "platform/core/DataFields.h"
#include "platform/core/JsonFile.h"
#include "platform/core/LoadLimits.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"

namespace rh {

SceneData::SceneData() = default;
SceneData::~SceneData() = default;
SceneData::SceneData(SceneData&&) noexcept = default;
SceneData& SceneData::operator=(SceneData&&) noexcept = default;

// The persistent scene exists from the start, so code that walks or fills it needs no null test. A
// missing or refused build list just leaves the list empty.
Engine::Engine() : assetDir_(RH_ASSET_DIR), persistent_(std::make_unique<SceneData>()) {
    persistent_->name = "KeepAlive";
    readBuildList();
}

Engine::~Engine() {
    unloadAll();
    // Adopted services go after the scene that used them and before the rest
    // of the engine, which their destructors may still read.
    systems_.clear();
    // The list of bare system pointers is emptied first, so nothing can walk it into a service
    // that is being destroyed.
    ownedServices_.clear();
}

void Engine::unloadAll() {
    unloadActive();
    if (persistent_) {
        // onDestroy runs for the kept objects before the first of them is freed, so a hook can
        // still reach the others.
        for (auto& o : persistent_->objects)
            for (auto& c : o->components())
                if (c->awoken_) c->onDestroy();
        persistent_->objects.clear();
    }
    sequences_.clear();
}

void Engine::setAssetDir(std::string dir) {
    assetDir_ = std::move(dir);
    readBuildList();
}

// Scene names of the build list, in build order: short relative names, each once.
bool Engine::readBuildList() {
    // Cleared before anything can fail, so after an error the list is empty rather than left from
    // the previous asset folder.
    buildList_.clear();
    const std::string file = assetDir_ + "/scenes/build.json";
    // A folder without a build list is not an error and logs nothing. The error_code form keeps
    // exists from throwing.
    if (std::error_code ec; !std::filesystem::exists(file, ec)) return false;
    nlohmann::json j;
    std::string err;
    if (!readBoundedJsonFile(file, j, err)) {
        logError(err);
        return false;
    }
    // f writes into the same err that the loop below sets and tests, so one check at the end
    // covers both.
    DataFields f(file, j, err);
    std::vector<std::string> scenes;
    if (f.isObject("an object with a 'scenes' list") && f.onlyKnown({"scenes"}) && f.required("scenes")) {
        const auto& list = j["scenes"];
        if (!list.is_array()) f.fail("scenes", "expected an array of scene names, got " + jsonTypeName(list));
        // The err test also keeps the loop from running when scenes is not an array.
        for (std::size_t i = 0; err.empty() && i < list.size(); ++i) {
            const auto& name = list[i];
            const std::string where = "scenes[" + std::to_string(i) + "]";
            // Emptiness is tested first because the next case reads n[0]. Any ".." refuses a name,
            // so "../menu" and "a..b" both fail, as does a leading slash.
            if (!name.is_string() || name.get_ref<const std::string&>().empty())
                err = fieldError(file, where, "", "expected a scene name, got " + quoteJson(name));
            else if (const auto& n = name.get_ref<const std::string&>();
                     n.size() > limits::kMaxNameBytes || n.find("..") != std::string::npos || n[0] == '/')
                err = fieldError(file, where, "",
                                 quotePrefix(n) + " is not a scene name (a short relative path)");
            else if (std::find(scenes.begin(), scenes.end(), n) != scenes.end())
                err = fieldError(file, where, "", quotePrefix(n) + " is listed twice");
            else
                scenes.push_back(n);
        }
    }
    if (!err.empty()) {
        logError(err);
        return false;
    }
    buildList_ = std::move(scenes);
    return true;
}

// The index is the place in the build list, from 0; -1 means the scene is not listed.
int Engine::buildIndexOf(const std::string& scene) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == scene) return int(i);
    return -1;
}

// Takes the pointer out without destroying the system. Frame phases walk a copy of the list, so
// one already under way still holds it.
void Engine::removeSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// ---------------------------------------------------------------- frame loop

void Engine::runPausedFrame(float realDeltaSeconds) {
    // The frame count moves on, but this path applies no pending load and runs no start, physics
    // step, update, delayed call or sequence.
    ++frameCount_;
    for (auto* s : std::vector<EngineSystem*>(systems_)) s->frameStarted();
    time_.unscaledDeltaTime = realDeltaSeconds;
    time_.realTime += realDeltaSeconds;
    // gameTime is left alone too, so waits measured in game time do not run down during a pause.
    time_.frameDelta = 0.0f;
    input_.beginFrame();
    for (auto* s : std::vector<EngineSystem*>(systems_)) s->pausedFrame(realDeltaSeconds);
    // Presses made during the pause belong to what paused the game: no
    // physics step after it sees them.
    input_.endPhysicsSteps(1);
    for (auto* s : std::vector<EngineSystem*>(systems_)) s->render();
    for (auto* s : std::vector<EngineSystem*>(systems_)) s->overlay();
    flushDestroyed();
    flushStaleLog();
}

void Engine::runFrame(float realDeltaSeconds) {
    if (appPaused_) {
        runPausedFrame(realDeltaSeconds);
        return;
    }
    // Scenes change here, before this frame's hooks begin.
    applyPendingLoad();
    ++frameCount_;
    for (auto* s : std::vector<EngineSystem*>(systems_)) s->frameStarted();
    time_.unscaledDeltaTime = realDeltaSeconds;
    time_.realTime += realDeltaSeconds;
    // Only scaled time is capped, which bounds the physics steps one long frame can cause;
    // realTime above takes the full delay. A negative result becomes zero below, so game time
    // never runs backwards.
    time_.frameDelta = std::min(realDeltaSeconds * time_.timeScale, Time::kMaxFrameStep);
    if (time_.frameDelta < 0.0f) time_.frameDelta = 0.0f;
    time_.gameTime += time_.frameDelta;

    input_.beginFrame();

    // Start, for components enabled since the last frame.
    std::vector<Component*> starting;
    // Swapped out so that components enabled by a start hook queue for the next frame instead of
    // growing the list being walked.
    starting.swap(toStart_);
    for (auto* c : starting)
        if (!c->started_ && c->enabledState_ && !c->destroyed_) {
            // Set before the call. A component enabled, disabled and enabled again before its
            // start is queued twice, and this flag makes the second entry do nothing.
            c->started_ = true;
            c->start();
        }

    runPhysicsSteps();

    callHook(updaters_, &TypeInfo::hasUpdate, &Component::update);

    // After the updates, so a call scheduled from update with no delay still runs in this frame. A
    // sequence started in this frame waits for the next one.
    runDelayedCalls();
    runSequences();

    for (auto* s : std::vector<EngineSystem*>(systems_)) s->animate(time_.frameDelta);
    for (auto* s : std::vector<EngineSystem*>(systems_)) s->render();
    callHook(guiDrawers_, &TypeInfo::hasOnGUI, &Component::onGUI);
    for (auto* s : std::vector<EngineSystem*>(systems_)) s->overlay();

    flushDestroyed();
    // A log line waits at most about a second, even when nothing follows it.
    flushStaleLog();
}

void Engine::runPhysicsSteps() {
    // Time left over is carried to the next frame. With a step of 0.02, a frame of 0.05 would run
    // two steps and keep 0.01; a shorter frame may run none.
    time_.fixedAccumulator += time_.frameDelta;
    int steps = 0;
    const float step = Time::kFixedStep;
    // The small tolerance lets a step run when rounding leaves the sum just under it. That can
    // push the remainder slightly below zero, which is reset after the loop.
    while (time_.fixedAccumulator >= step - 1e-5f) {
        time_.fixedAccumulator -= step;
        time_.inPhysicsStep = true;
        input_.setInPhysicsStep(true);
        // Components go before the systems, so what they set in fixedUpdate is there when the
        // systems make the same step.
        callHook(fixedUpdaters_, &TypeInfo::hasFixedUpdate, &Component::fixedUpdate);
        for (auto* s : std::vector<EngineSystem*>(systems_)) s->physicsStep(step);
        time_.inPhysicsStep = false;
        input_.setInPhysicsStep(false);
        ++steps;
    }
    if (time_.fixedAccumulator < 0.0f) time_.fixedAccumulator = 0.0f;
    time_.physicsStepsThisFrame = steps;
    input_.endPhysicsSteps(steps);
}

// Lists the live components whose type has the hook, whatever their state, so enabling or
// disabling needs no rebuild. A rebuild rewrites the list in place; do not hold the reference
// across a hook that may add components.
const std::vector<Component*>& Engine::hookCallers(TypeCache& cache, bool TypeInfo::*hook) const {
    if (cache.generation != liveGeneration_) {
        cache.components.clear();
        for (auto* c : live_)
            if (c->typeInfo().*hook) cache.components.push_back(c);
        cache.generation = liveGeneration_;
    }
    return cache.components;
}

void Engine::callHook(TypeCache& cache, bool TypeInfo::*hook, void (Component::*fn)()) {
    // The list is asked again at every step: a hook that adds components
    // rebuilds it, with the new ones after those already called.
    for (std::size_t i = 0;; ++i) {
        const auto& callers = hookCallers(cache, hook);
        if (i >= callers.size()) break;
        Component* c = callers[i];
        // Tested right before each call, because a hook earlier in this pass may have disabled the
        // component.
        if (c->started_ && c->enabledState_ && !c->destroyed_) (c->*fn)();
    }
}

// ---------------------------------------------------------- delayed calls

void Engine::invoke(Component* c, std::string_view method, float delay) {
    // Names declared in a type's description are checked when its scene
    // loads; a name built at run time is checked here, when it is scheduled,
    // once per type and name, naming the caller.
    if (!c->typeInfo().method(method)) {
        // runDelayedCalls builds the same key, so a name warned about here is not reported again
        // when it comes due. The call is queued either way.
        std::string key = c->typeInfo().name + "." + std::string(method);
        if (warnedCalls_.insert(key).second)
            logWarning("'" + c->gameObject().path() + "' (" + c->typeInfo().name +
                       ") schedules a delayed call of unknown method '" + std::string(method) + "'");
    }
    // A negative delay counts as zero. The running number settles the order of calls due at the
    // same time.
    delayed_.push_back(
        {c, std::string(method), time_.gameTime + double(std::max(0.0f, delay)), callOrder_++});
}

// Drops all waiting calls of this method on this component, however many times it was scheduled.
void Engine::cancelInvoke(Component* c, std::string_view method) {
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                  [&](const DelayedCall& d) { return d.owner == c && d.method == method; }),
                   delayed_.end());
}

bool Engine::isInvoking(const Component* c, std::string_view method) const {
    return std::any_of(delayed_.begin(), delayed_.end(),
                       [&](const DelayedCall& d) { return d.owner == c && d.method == method; });
}

void Engine::runDelayedCalls() {
    // Only calls due now that existed before this phase; calls scheduled
    // while running wait for a later frame.
    const double now = time_.gameTime + 1e-6;  // float delays against double time
    const std::uint64_t limit = callOrder_;
    for (;;) {
        // Searches afresh each round, since the method just called may schedule or cancel others.
        // Earliest due goes first, then lowest order: with (due 1.0, order 5), (0.5, 7) and (1.0,
        // 3) all due, the orders run 7, 3, 5.
        auto best = delayed_.end();
        for (auto it = delayed_.begin(); it != delayed_.end(); ++it)
            if (it->due <= now && it->order < limit &&
                (best == delayed_.end() || it->due < best->due ||
                 (it->due == best->due && it->order < best->order)))
                best = it;
        if (best == delayed_.end()) break;
        // Taken out before it runs, because the method may change delayed_ and leave the iterator
        // invalid.
        DelayedCall call = std::move(*best);
        delayed_.erase(best);
        // Only destruction drops a call here; this loop does not ask whether the owner is enabled.
        if (call.owner->destroyed_) continue;
        if (!call.owner->callMethod(call.method)) {
            // Once per type and name: a call scheduled every frame would flood the log.
            std::string key = call.owner->typeInfo().name + "." + call.method;
            if (warnedCalls_.insert(key).second)
                logWarning("delayed call of unknown method '" + call.method + "' on " +
                           call.owner->typeInfo().name);
        }
    }
}

// ---------------------------------------------------------- timed sequences

void Engine::startSequence(Component* c, Sequence seq) {
    if (!seq.valid() || c->destroyed_) return;
    RunningSequence rs{c, std::move(seq), 0.0, frameCount_, false};
    // The first stretch runs at once, inside the caller, up to its first wait. A sequence that
    // ends without waiting is never stored.
    rs.seq.handle().resume();
    if (rs.seq.done()) return;
    auto& p = rs.seq.handle().promise();
    rs.resumeAt = time_.gameTime + p.waitSeconds;
    rs.waitFrame = p.waitFrame;
    sequences_.push_back(std::move(rs));
}

void Engine::stopSequences(Component* c) {
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                    [&](const RunningSequence& s) { return s.owner == c; }),
                     sequences_.end());
}

// The next wait counts from the frame that resumed it, not from when it was due: a one-second wait
// due at 10.00 but resumed at 10.01 is next due at 11.01.
void Engine::resumeSequence(RunningSequence& rs) {
    rs.seq.handle().resume();
    if (rs.seq.done()) return;
    auto& p = rs.seq.handle().promise();
    rs.resumeAt = time_.gameTime + p.waitSeconds;
    rs.waitFrame = p.waitFrame;
    rs.frameQueued = frameCount_;
}

void Engine::runSequences() {
    const double now = time_.gameTime + 1e-6;  // float delays against double time
    // A step may start or stop sequences: work on the ones present now, by index.
    std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count && i < sequences_.size(); ++i) {
        auto& rs = sequences_[i];
        // A sequence queued or resumed in this frame is passed over, so it advances at most once
        // per frame here.
        if (rs.seq.done() || rs.frameQueued >= frameCount_) continue;
        if (rs.waitFrame || rs.resumeAt <= now) resumeSequence(sequences_[i]);
    }
    // Finished sequences go only after the loop, so removing them does not shift the indices while
    // it runs.
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                    [](const RunningSequence& s) { return s.seq.done(); }),
                     sequences_.end());
}

// ---------------------------------------------------------- lifecycle

void Engine::componentAdded(Component& c) {
    live_.push_back(&c);
    // Outdates the cached component lists, which rebuild when next asked.
    ++liveGeneration_;
    // On an inactive object awake waits for objectActivated. The flag is set before the call so
    // that a nested activation cannot awaken the component twice.
    if (c.object_->activeInHierarchy_ && !c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    refreshEnabledState(c);
}

void Engine::componentEnabledChanged(Component& c) {
    // While an object is still being put together, a change of enabled calls no hooks.
    if (!c.object_->live_) return;
    refreshEnabledState(c);
}

// The one place that weighs the conditions for being enabled; hooks run only when the answer
// changes. The new state is stored before the hook, so a setEnabled made inside it is compared
// with the right value.
void Engine::refreshEnabledState(Component& c) {
    bool want = c.enabled_ && c.awoken_ && !c.destroyed_ && c.object_->activeInHierarchy_;
    if (want == c.enabledState_) return;
    c.enabledState_ = want;
    if (want) {
        c.onEnable();
        // A component that has already started is not queued, so enabling it again gives onEnable
        // but no second start.
        if (!c.started_) toStart_.push_back(&c);
    } else {
        c.onDisable();
        stopSequences(&c);
    }
}

// The object's activeInHierarchy_ must be up to date before this call, as refreshEnabledState
// reads it. The walk is by index because awake may add components to the same object.
void Engine::objectActivated(GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.destroyed_) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            c.awake();
        }
        refreshEnabledState(c);
    }
}

void Engine::objectDeactivated(GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) refreshEnabledState(*o.components_[i]);
}

// Only registers the components; no hook runs here.
void Engine::makeLive(GameObject& o) {
    o.live_ = true;
    for (auto& c : o.components_) live_.push_back(c.get());
    ++liveGeneration_;
}

// Gives out 0, 1, 2 and so on, once each for the whole process; the counter is atomic, so threads
// cannot get the same slot.
std::size_t Engine::nextTypeSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

// The cache is found by slot alone, so a slot must always come with the same isA. Disabled and
// inactive components are listed too.
const std::vector<Component*>& Engine::componentsOf(std::size_t slot, bool (*isA)(Component*)) const {
    if (slot >= typeCache_.size()) typeCache_.resize(slot + 1);
    TypeCache& cache = typeCache_[slot];
    if (cache.generation != liveGeneration_) {
        cache.components.clear();
        for (auto* c : live_)
            if (isA(c)) cache.components.push_back(c);
        cache.generation = liveGeneration_;
    }
    return cache.components;
}

// ---------------------------------------------------------- objects

GameObject* Engine::createObject(const std::string& name, GameObject* parent) {
    if (!active_) {
        active_ = std::make_unique<SceneData>();
        active_->name = "Untitled";
    }
    auto obj = std::make_unique<GameObject>(*this, name);
    GameObject* raw = obj.get();
    active_->objects.push_back(std::move(obj));
    if (parent) raw->setParent(parent, false);
    // A child of a kept root must move to the persistent scene as well, or it would be freed with
    // the active scene while its parent lives on.
    if (parent && parent->root()->keepAlive_) keepAlive(raw);
    // Registered before activation, since setEnabled calls no hooks on an object that is not live.
    makeLive(*raw);
    raw->updateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
    return raw;
}

void Engine::destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    std::vector<GameObject*> pending{object};
    while (!pending.empty()) {
        GameObject* o = pending.back();
        pending.pop_back();
        if (o->destroyed_) continue;
        o->markDestroyed();
        toDestroy_.push_back(o);
        // Pushed in reverse so that children are popped in their own order. For A with children B
        // and C, and D under B, toDestroy_ receives A, B, D, C.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) pending.push_back(*it);
    }
}

// The component is not flagged until the flush, so it keeps working this frame. Asking twice
// queues it twice, and the flush skips the second entry.
void Engine::destroy(Component* component) {
    if (!component || component->destroyed_) return;
    componentsToDestroy_.push_back(component);
}

void Engine::keepAlive(GameObject* object) {
    // Also for a kept root: its children made since then join it.
    GameObject* root = object->root();
    // The whole tree is kept even when a child is passed in. The list grows while it is walked,
    // hence the index loop.
    std::vector<GameObject*> family{root};
    for (std::size_t i = 0; i < family.size(); ++i) {
        family[i]->keepAlive_ = true;
        for (auto* ch : family[i]->children_) family.push_back(ch);
    }
    if (!active_) return;
    auto& objs = active_->objects;
    for (auto it = objs.begin(); it != objs.end();) {
        if (std::find(family.begin(), family.end(), it->get()) != family.end()) {
            // Only ownership moves; the object's address stays the same, so pointers to it remain
            // good.
            persistent_->objects.push_back(std::move(*it));
            it = objs.erase(it);
        } else {
            ++it;
        }
    }
}

// The active scene comes first, so the single-result searches below prefer it over kept objects.
// fn must not create objects, which would grow the list being walked.
void Engine::forEachObject(const std::function<void(GameObject&)>& fn) const {
    // Destroyed objects stay visible until the end of the frame.
    if (active_)
        for (auto& o : active_->objects) fn(*o);
    for (auto& o : persistent_->objects) fn(*o);
}

// Inactive objects are passed over here, while findByPath and findById also return them.
GameObject* Engine::findWithTag(const std::string& tag) const {
    GameObject* found = nullptr;
    forEachObject([&](GameObject& o) {
        if (!found && o.activeInHierarchy_ && o.tag_ == tag) found = &o;
    });
    return found;
}

std::vector<GameObject*> Engine::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    forEachObject([&](GameObject& o) {
        if (o.activeInHierarchy_ && o.tag_ == tag) out.push_back(&o);
    });
    return out;
}

GameObject* Engine::findByPath(const std::string& path) const {
    GameObject* found = nullptr;
    forEachObject([&](GameObject& o) {
        if (!found && o.path() == path) found = &o;
    });
    return found;
}

GameObject* Engine::findById(const std::string& id) const {
    GameObject* found = nullptr;
    forEachObject([&](GameObject& o) {
        if (!found && o.id_ == id) found = &o;
    });
    return found;
}

void Engine::destroyNow(GameObject* o) {
    for (auto& c : o->components_) {
        if (c->enabledState_) {
            c->enabledState_ = false;
            c->onDisable();
        }
        // The handle is released only after the hooks, so it still belongs to the component while
        // they run.
        if (c->awoken_) c->onDestroy();
        c->destroyed_ = true;
        objects_.release(c->handle_);
    }
}

void Engine::flushDestroyed() {
    for (auto* c : componentsToDestroy_) {
        if (c->destroyed_) continue;
        if (c->enabledState_) {
            c->enabledState_ = false;
            c->onDisable();
        }
        if (c->awoken_) c->onDestroy();
        c->destroyed_ = true;
        objects_.release(c->handle_);
    }
    componentsToDestroy_.clear();
    if (toDestroy_.empty()) {
        // Components destroyed alone stay owned by their object, flagged.
        return;
    }
    std::vector<GameObject*> doomed;
    // Objects destroyed by the hooks below collect in the emptied list and wait for the next
    // flush.
    doomed.swap(toDestroy_);
    for (auto* o : doomed) destroyNow(o);
    auto isDoomed = [&](const GameObject* g) {
        return std::find(doomed.begin(), doomed.end(), g) != doomed.end();
    };
    // The bare pointers to doomed components must leave live_, toStart_, delayed_ and sequences_
    // before the objects are freed; these filters read the owner's object_ themselves.
    live_.erase(
        std::remove_if(live_.begin(), live_.end(), [&](Component* c) { return isDoomed(c->object_); }),
        live_.end());
    ++liveGeneration_;
    toStart_.erase(
        std::remove_if(toStart_.begin(), toStart_.end(), [&](Component* c) { return isDoomed(c->object_); }),
        toStart_.end());
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                  [&](const DelayedCall& d) { return isDoomed(d.owner->object_); }),
                   delayed_.end());
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                    [&](const RunningSequence& s) { return isDoomed(s.owner->object_); }),
                     sequences_.end());
    for (auto* o : doomed) {
        // Only a surviving parent needs its child list mended; a doomed parent goes along with its
        // own.
        if (o->parent_ && !isDoomed(o->parent_)) {
            auto& sib = o->parent_->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
        }
    }
    // Freeing comes last, and from both scenes, since a kept object can be destroyed like any
    // other.
    for (SceneData* s : {active_.get(), persistent_.get()}) {
        if (!s) continue;
        s->objects.erase(
            std::remove_if(s->objects.begin(), s->objects.end(),
                           [&](const std::unique_ptr<GameObject>& g) { return isDoomed(g.get()); }),
            s->objects.end());
    }
}

}  // namespace rh
