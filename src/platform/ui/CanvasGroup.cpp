/*
 * Folds the enabled groups on an object and its ancestors into one GroupState, walking up from the
 * object until a group that ignores its parents.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/core/TypeBuilder.h"

namespace rh::ui {

RH_DEFINE_COMPONENT(CanvasGroup)

void CanvasGroup::describe(TypeBuilder<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void CanvasGroup::setAlpha(float a) { alpha = std::clamp(a, 0.0f, 1.0f); }

GroupState groupStateOf(const GameObject& object) {
    GroupState s;
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (auto& c : o->components()) {
            auto* g = componentAs<CanvasGroup>(c.get());
            if (!g || !g->enabled() || o->destroyed()) continue;
            // The field is public and may hold a value that setAlpha never clamped; nested alphas
            // of 0.5 and 0.5 give 0.25.
            s.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        // Tested after the whole component loop, so other groups on this same object still count.
        if (stop) break;
    }
    return s;
}

}  // namespace rh::ui
