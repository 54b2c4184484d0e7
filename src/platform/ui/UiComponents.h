#pragma once
// Registers the UI component types with the scene loader.
namespace rh {
class ComponentRegistry;
}

namespace rh::ui {

// Canvas, RectTransform, CanvasGroup, Image, Text, RichText, Button, Slider,
// PointerEventRelay, EventSystem.
void registerUiComponents(ComponentRegistry& registry);

}  // namespace rh::ui
