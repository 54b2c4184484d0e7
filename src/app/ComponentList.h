#pragma once
namespace rh {
class ComponentRegistry;
}
namespace rh::app {
// Every component type that scene files may name: the engine's, the game
// world's, the game's and the app's own.
void registerAllComponents(ComponentRegistry& registry);
}  // namespace rh::app
