#pragma once
namespace rh {
class ComponentRegistry;
// The controls' components for scene files: the touch joystick, the pad's
// menu focus and the exit key.
void registerControlsComponents(ComponentRegistry& registry);
}  // namespace rh
