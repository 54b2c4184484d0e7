#pragma once
namespace rh {
class ComponentRegistry;
// The fighters' components, for scene files.
void registerFighterComponents(ComponentRegistry& registry);
}  // namespace rh
