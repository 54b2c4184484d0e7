#pragma once
// The engine as its host sees it: the game binary's runners, the tools, the
// tests and the benchmarks make one, register the component types, add the
// systems, load the first scene and run frames. Game code only ever gets the
// Engine it runs in (Component::engine()) and never includes this header.
#include "platform/core/Engine.h"

namespace rh {

class EngineRunner final : public Engine {
public:
    EngineRunner() = default;

    using Engine::addSystem;
    using Engine::failed;
    using Engine::forEachObject;
    using Engine::instantiationCount;
    using Engine::liveComponents;
    using Engine::loadedScenes;
    using Engine::loadSceneNow;
    using Engine::quitRequested;
    using Engine::registry;
    using Engine::removeSystem;
    using Engine::runFrame;
    using Engine::setAssetDir;
    using Engine::setInstantiationCount;
    using Engine::unloadAll;
};

}  // namespace rh
