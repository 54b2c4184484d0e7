/*
 * Measures the fight clock's area on screen by walking its object tree, and lays out the two
 * replay banner lines from that area. The layout needs only the screen size and the optional area,
 * so it also works without a clock.
 */
#include "app/ReplayBanner.h"

#include <algorithm>

#include "match/FKManage.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rh::app {

namespace {

// Grows area to hold the rects of this object and its descendants. An inactive object ends the
// walk for its whole subtree, and rects without width or height are skipped, so area stays empty
// if nothing qualifies.
void cover(const GameObject& o, std::optional<ui::Rect>& area) {
    if (!o.activeInHierarchy()) return;
    if (auto* rect = o.getComponent<ui::RectTransform>()) {
        const ui::Rect& r = rect->screenRect();
        if (r.width() > 0.0f && r.height() > 0.0f) {
            if (!area) area = r;
            area->min = glm::min(area->min, r.min);
            area->max = glm::max(area->max, r.max);
        }
    }
    for (const GameObject* child : o.children()) cover(*child, area);
}

}  // namespace

std::optional<ui::Rect> fightClockArea(Engine& engine) {
    auto* manager = engine.findObjectOfType<FKManage>(true);
    if (!manager || !manager->Timer) return std::nullopt;
    // The clock's text sits in its badge; the badge carries the tag below it.
    const GameObject& text = manager->Timer->gameObject();
    std::optional<ui::Rect> area;
    cover(text.parent() ? *text.parent() : text, area);
    return area;
}

std::vector<BannerLine> replayBanner(glm::vec2 screen, const std::optional<ui::Rect>& clock, bool skipping) {
    // On a 660 pixel high screen size is 30; a clock whose lower edge is at y 600 (up) gives top =
    // 660 - 600 + 10.5 = 70.5 (down).
    const float size = std::max(24.0f, screen.y / 22.0f);
    const float small = size * 0.6f;
    // Just under the clock, or near the top edge when there is none.
    const float top = clock ? screen.y - clock->min.y + size * 0.35f : size * 0.8f;
    return {
        {skipping ? "REPLAY  >>" : "REPLAY",
         {screen.x * 0.5f - size * 2.0f, top},
         size,
         {1.0f, 0.85f, 0.3f, 1.0f}},
        {"any key skips",
         {screen.x * 0.5f - size * 2.6f, top + size * 1.3f},
         small,
         {0.9f, 0.93f, 1.0f, 0.85f}},
    };
}

}  // namespace rh::app
