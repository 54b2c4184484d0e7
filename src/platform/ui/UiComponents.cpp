/*
 * Adds the UI component types to the given registry, one call per concrete type. Registering Text
 * does not cover RichText, so derived types have their own line, and a new component needs one
 * here as well.
 */
#include "platform/ui/UiComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventRelay.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rh::ui {

void registerUiComponents(ComponentRegistry& registry) {
    registry.add<Canvas>();
    registry.add<RectTransform>();
    registry.add<CanvasGroup>();
    registry.add<Image>();
    registry.add<Text>();
    registry.add<RichText>();
    registry.add<Button>();
    registry.add<Slider>();
    registry.add<PointerEventRelay>();
    registry.add<EventSystem>();
}

}  // namespace rh::ui
