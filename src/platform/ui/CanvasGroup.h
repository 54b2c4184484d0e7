#pragma once
// Settings for a whole subtree: its opacity multiplies that of every graphic
// below it, and it can make the controls below it non-interactable or let
// pointer presses pass through it. Groups nest (alpha multiplies, any
// non-interactable group wins) unless ignoreParentGroups is set.
#include "platform/ui/UiComponent.h"

namespace rh::ui {

class CanvasGroup : public UiComponent {
    RH_COMPONENT(CanvasGroup)
public:
    static void describe(TypeBuilder<CanvasGroup>& t);

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void setAlpha(float a);
};

// The combined group settings that apply to an object (its own groups and
// its ancestors').
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState groupStateOf(const GameObject& object);

}  // namespace rh::ui
