#pragma once
namespace rh {
class ComponentRegistry;
// The touch joystick and the keyboard fallbacks, for scene files.
void registerControlsComponents(ComponentRegistry& registry);
}  // namespace rh
