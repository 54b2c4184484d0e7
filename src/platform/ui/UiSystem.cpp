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

// Lays out at once only for a drawing hook. Otherwise the frame's pass
// waits for whoever reads a rectangle (the UI renderer and the event system
// lay out themselves): with nothing drawn and nothing read, there is none.
void UiSystem::overlay() {
    stale_ = true;
    ++pass_;
    if (!drawHook) return;
    layoutAll(engine_, glm::vec2(screen_));
    drawHook(engine_, screen_);
}

}  // namespace rh::ui
