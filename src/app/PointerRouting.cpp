/*
 * Converts a pointer event to drawable pixels and passes it to the scene's current event system,
 * or drops it when there is none.
 */
#include "app/PointerRouting.h"

#include "platform/ui/EventSystem.h"

namespace rh::app {

void routePointer(Engine& engine, const PointerEvent& p, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    auto* events = ui::EventSystem::current(engine);
    if (!events) return;
    // The lower bound of 1 avoids dividing by zero. With an 800x600 window on a 1600x1200
    // drawable, y 100 becomes 1200 - 200 = 1000.
    glm::vec2 scale = glm::vec2(drawableSize) / glm::vec2(glm::max(windowSize, glm::ivec2(1)));
    float x = p.position.x * scale.x, y = float(drawableSize.y) - p.position.y * scale.y;
    switch (p.kind) {
        case PointerEvent::Kind::Down:
            events->pointerDown(p.id, x, y);
            break;
        case PointerEvent::Kind::Move:
            events->pointerMove(p.id, x, y);
            break;
        case PointerEvent::Kind::Up:
            events->pointerUp(p.id, x, y);
            break;
    }
}

}  // namespace rh::app
