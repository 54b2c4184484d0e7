/*
 * Flattens the canvas hierarchy into a list of nodes. For each root canvas in drawing order,
 * collectUiNodes seeds a screen-sized node and lets Walker go down depth first, each object
 * starting from a copy of its parent's values. The nodes hold raw pointers, so a list must not
 * outlive the objects in it.
 */
#include "platform/ui/UiTree.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace rh::ui {

namespace {

// p -> p * s + o: the press feedback of held buttons.
struct Squeeze {
    float s = 1.0f;
    glm::vec2 o{0.0f};
    glm::vec2 apply(glm::vec2 p) const { return p * s + o; }
    Rect apply(const Rect& r) const { return {apply(r.min), apply(r.max)}; }
    // Applies this mapping first, then scales by s2 about c. From the identity, s2 = 0.9 about
    // (100, 50) gives o = (10, 5), so the point (100, 50) stays put.
    Squeeze then(float s2, glm::vec2 c) const { return {s * s2, (o - c) * s2 + c}; }
};

struct Walker {
    std::vector<UiNode>& out;
    Canvas* canvas;

    void visit(GameObject& o, const UiNode& parent, const Squeeze& sq, int depth) {
        if (!o.activeInHierarchy() || o.destroyed()) return;
        UiNode n = parent;
        n.object = &o;
        n.canvas = canvas;
        n.depth = depth;
        if (auto* rt = o.getComponent<RectTransform>(); rt && rt->laidOut()) {
            n.rect = rt->screenRect();
            // Without a usable width or height, the parent's scale stays.
            float w = rt->rect().width();
            if (w > 1e-4f)
                n.scale = n.rect.width() / w;
            else if (float h = rt->rect().height(); h > 1e-4f)
                n.scale = n.rect.height() / h;
        }
        for (auto& c : o.components()) {
            auto* g = componentAs<CanvasGroup>(c.get());
            if (!g || !g->enabled()) continue;
            // The reset comes before this group's own values, so under a parent alpha of 0.5 a
            // group with alpha 0.5 ends at 0.5 instead of 0.25.
            if (g->ignoreParentGroups) {
                n.alpha = 1.0f;
                n.interactable = true;
                n.blocksRaycasts = true;
            }
            n.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
            n.interactable = n.interactable && g->interactable;
            n.blocksRaycasts = n.blocksRaycasts && g->blocksRaycasts;
        }
        Squeeze mine = sq;
        if (auto* b = o.getComponent<Button>();
            b && b->pressed() && n.interactable && b->isInteractable() && b->pressedScale != 1.0f)
            mine = sq.then(b->pressedScale, sq.apply(n.rect.center()));
        n.drawRect = mine.apply(n.rect);
        n.drawScale = n.scale * mine.s;
        out.push_back(n);
        for (GameObject* c : o.children()) visit(*c, n, mine, depth + 1);
    }
};

bool hasCanvasAncestor(const GameObject& o) {
    for (GameObject* p = o.parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return true;
    return false;
}

}  // namespace

std::vector<Canvas*> drawOrderCanvases(const Engine& engine) {
    std::vector<Canvas*> roots;
    // Nested canvases are reached from their root's walk; listing them here too would draw them
    // twice.
    for (Canvas* c : engine.findObjectsOfType<Canvas>())
        if (!hasCanvasAncestor(c->gameObject())) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return roots;
}

std::vector<UiNode> collectUiNodes(const Engine& engine) {
    std::vector<UiNode> out;
    for (Canvas* c : drawOrderCanvases(engine)) {
        UiNode root;
        root.rect = root.drawRect = {{0, 0}, c->screenSize()};
        root.scale = root.drawScale = c->scale();
        Walker w{out, c};
        w.visit(c->gameObject(), root, {}, 0);
    }
    return out;
}

}  // namespace rh::ui
