#pragma once
// Draws the running scene: sets the camera from the main Camera (or a
// default view when the scene has none), lets each scene drawer add its
// lighting and draw items, and hands the frame to the render backend; then
// the screen-space layers (UI, overlay) through a hook. What a scene looks
// like (its stage, its figures) is the game's: it adds the drawers.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SpentTime.h"
#include "platform/render/RenderBackend.h"

namespace rh {

namespace render {

// Something the game draws in every frame. Drawers run in the order they
// were added, after the camera has been set.
class SceneDrawer {
public:
    virtual ~SceneDrawer() = default;
    virtual void addToFrame(FrameView& view, DrawList& list) = 0;
    virtual void sceneChanged() {}
};

}  // namespace render

class RenderSystem : public EngineSystem {
public:
    RenderSystem(Engine& engine, render::RenderBackend& renderer);
    ~RenderSystem() override;

    Engine& engine() { return engine_; }
    render::RenderBackend& backend() { return renderer_; }
    void addDrawer(std::unique_ptr<render::SceneDrawer> drawer) { drawers_.push_back(std::move(drawer)); }
    // The view when the scene has no active Camera.
    void setDefaultCamera(const render::CameraView& camera) { defaultCamera_ = camera; }

    void setViewport(glm::ivec2 size) { viewport_ = size; }
    // Called after the 3D pass with the viewport size (UI, overlay text).
    void setScreenLayer(std::function<void(glm::ivec2)> layer) { screenLayer_ = std::move(layer); }
    // Skips drawing (a minimised window) while the game goes on.
    void setEnabled(bool on) { enabled_ = on; }

    void render() override;
    void sceneChanged() override;

    // The CPU side of a frame: camera, lighting and the draw list.
    void buildFrame(render::FrameView& view, render::DrawList& list);
    const render::RenderStats& stats() const { return renderer_.stats(); }
    // Time building and submitting the scene's frames (the frame-time overlay).
    SpentTime& spent() { return spent_; }

private:
    Engine& engine_;
    render::RenderBackend& renderer_;
    std::vector<std::unique_ptr<render::SceneDrawer>> drawers_;
    render::CameraView defaultCamera_;
    glm::ivec2 viewport_{1280, 720};
    std::function<void(glm::ivec2)> screenLayer_;
    bool enabled_ = true;
    render::DrawList list_;
    SpentTime spent_{CLOCK_MONOTONIC};  // wall time: the driver may wait
};

}  // namespace rh
