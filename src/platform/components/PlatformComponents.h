#pragma once
namespace rh {
class ComponentRegistry;
class Engine;
// Registers the engine's own component types for scene files.
void registerPlatformComponents(ComponentRegistry& registry);
}  // namespace rh
