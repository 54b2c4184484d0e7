#pragma once
namespace rh {
class ComponentRegistry;
// The match' components, for scene files.
void registerMatchComponents(ComponentRegistry& registry);
}  // namespace rh
