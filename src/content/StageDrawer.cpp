/*
 * Sets the lighting on every frame, uploads the meshes on the first frame that finds an
 * ArenaStage, and releases them at destruction if that upload happened.
 */
#include "content/StageDrawer.h"

#include "content/ArenaLighting.h"
#include "content/ArenaStage.h"

namespace rh {

StageDrawer::~StageDrawer() {
    if (built_) arena_.destroy(renderer_);
}

void StageDrawer::addToFrame(render::FrameView& view, render::DrawList& list) {
    render::applyArenaLighting(view);
    auto* stage = engine_.findObjectOfType<ArenaStage>();
    if (!stage) return;
    if (!built_) {
        arena_.upload(renderer_);
        built_ = true;
    }
    arena_.addTo(list, stage->drawStands);
}

}  // namespace rh
