#pragma once
// Hooks of the engine for its own systems and services, which are handed an
// Engine: adding a system, walking every live component or object, the
// component registry. Game code never includes this header.
#include "platform/core/Engine.h"

namespace rh {

struct EngineInternal {
    static void addSystem(Engine& e, EngineSystem* system) { e.addSystem(system); }
    static void removeSystem(Engine& e, EngineSystem* system) { e.removeSystem(system); }
    static const std::vector<Component*>& liveComponents(const Engine& e) { return e.liveComponents(); }
    static void forEachObject(const Engine& e, const std::function<void(GameObject&)>& fn) {
        e.forEachObject(fn);
    }
    // Live components of a type (or derived from it), in creation order.
    template <class T>
    static const std::vector<Component*>& componentsOf(const Engine& e) {
        return e.componentsOf<T>();
    }
    static ComponentRegistry& registry(Engine& e) { return e.registry(); }
    // Changes whenever a component joins or leaves the live list: a system
    // that keeps lists of its own rebuilds them then.
    static std::uint64_t liveGeneration(const Engine& e) { return e.liveGeneration_; }
};

}  // namespace rh
