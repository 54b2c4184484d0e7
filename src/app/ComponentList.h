#pragma once
namespace rh {
class ComponentRegistry;
}
namespace rh::app {
// Every component type that scene files may name: the engine's own and the game's.
void registerAllComponents(ComponentRegistry& registry);
// The game's own components (fighters, match, front end, ...).
void registerGameComponents(ComponentRegistry& registry);
}  // namespace rh::app
