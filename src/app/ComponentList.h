#pragma once
namespace rh {
class ComponentRegistry;
}
namespace rh::app {
// Every component type that scene files may name: the engine's own and the game's.
void registerAllComponents(ComponentRegistry& registry);
}  // namespace rh::app
