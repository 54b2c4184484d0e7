#include "platform/ui/UiSystem.h"

#include "platform/core/EngineInternal.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Overlay.h"

namespace rh::ui {

UiSystem& UiSystem::install(Engine& engine) {
    if (auto* existing = engine.service<UiSystem>()) return *existing;
    auto* ui = engine.adoptService(std::make_unique<UiSystem>(engine));
    EngineInternal::addSystem(engine, ui);
    return *ui;
}

// Runs just before the components' onGUI: this frame's overlay text starts empty.
void UiSystem::render() { Overlay::beginFrame(); }

void UiSystem::overlay() {
    layoutAll(engine_, glm::vec2(screen_));
    if (drawHook) drawHook(engine_, screen_);
}

}  // namespace rh::ui
