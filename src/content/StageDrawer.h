#pragma once
// The arena in every frame: its television lighting always, and the ring,
// floor and (unless the stage says otherwise) the stands and the lighting
// rig when the scene has an ArenaStage.
#include "content/ArenaModels.h"
#include "platform/render/RenderSystem.h"

namespace rh {

class StageDrawer : public render::SceneDrawer {
public:
    StageDrawer(Engine& engine, render::RenderBackend& renderer) : engine_(engine), renderer_(renderer) {}
    ~StageDrawer() override;

    void addToFrame(render::FrameView& view, render::DrawList& list) override;

private:
    Engine& engine_;
    render::RenderBackend& renderer_;
    render::ArenaModels arena_;
    bool built_ = false;  // the meshes are kept from scene to scene
};

}  // namespace rh
