/*
 * Builds a frame by setting the viewport and camera, letting the drawers add to it in turn, and
 * passing the result to the backend, with both steps timed.
 */
#include "platform/render/RenderSystem.h"

#include "platform/components/Camera.h"

namespace rh {

RenderSystem::RenderSystem(Engine& engine, render::RenderBackend& renderer)
    : engine_(engine), renderer_(renderer) {}

// The drawers release their meshes while the backend still exists.
RenderSystem::~RenderSystem() { drawers_.clear(); }

void RenderSystem::sceneChanged() {
    for (auto& d : drawers_) d->sceneChanged();
}

void RenderSystem::buildFrame(render::FrameView& view, render::DrawList& list) {
    // list_ is kept between frames, so without this the previous frame's items would be drawn
    // again.
    list.clear();
    view.viewport = viewport_;
    if (Camera* cam = Camera::main(engine_)) {
        view.camera.position = cam->transform().position();
        view.camera.rotation = cam->transform().rotation();
        view.camera.fovYDegrees = cam->fieldOfView;
        view.camera.nearPlane = cam->nearClip;
        view.camera.farPlane = cam->farClip;
    } else {
        view.camera = defaultCamera_;
    }
    for (auto& d : drawers_) d->addToFrame(view, list);
}

void RenderSystem::render() {
    // Returning before the timer starts keeps skipped frames out of spent_.
    if (!enabled_) return;
    SpentTime::Scope timed(spent_);
    render::FrameView view;
    buildFrame(view, list_);
    renderer_.render(view, list_);
}

}  // namespace rh
