/*
 * Sets the broadcast camera as the default and hands the render system ownership of two drawers,
 * the stage's before the figures'.
 */
#include "content/ArenaView.h"

#include <memory>

#include "content/ArenaLighting.h"
#include "content/FigureDrawer.h"
#include "content/StageDrawer.h"

namespace rh {

void addArenaDrawers(RenderSystem& view) {
    view.setDefaultCamera(render::broadcastCamera());
    view.addDrawer(std::make_unique<StageDrawer>(view.engine(), view.backend()));
    view.addDrawer(std::make_unique<FigureDrawer>(view.engine(), view.backend()));
}

}  // namespace rh
