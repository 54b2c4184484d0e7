#pragma once
// What the game's scenes look like on a render system: the arena's stage and
// lighting, every animated human, and the broadcast camera for scenes
// without a camera of their own.
namespace rh {

class RenderSystem;

void addArenaDrawers(RenderSystem& view);

}  // namespace rh
