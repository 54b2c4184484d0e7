#pragma once
// Command-line choices that hold for every fight scene of a run, also those
// loaded later (a restart, the next level): --ai-both puts the computer on
// the player's side, --touch switches the match manager to the touch scheme
// before the scene's first frame.
#include "app/AppOptions.h"
#include "platform/core/Engine.h"

namespace rh::app {

class SceneFlags : public EngineSystem {
public:
    SceneFlags(Engine& engine, const AppOptions& options) : engine_(engine), options_(options) {}
    // Applies the flags to the scene that is loaded now.
    void apply();
    void sceneChanged() override { pending_ = true; }
    void frameStarted() override {
        if (pending_) apply();
    }

private:
    Engine& engine_;
    const AppOptions& options_;
    bool pending_ = false;
};

}  // namespace rh::app
