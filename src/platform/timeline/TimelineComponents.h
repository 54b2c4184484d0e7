#pragma once
namespace rh {
class ComponentRegistry;
// The cutscene player and its helpers, for scene files.
void registerTimelineComponents(ComponentRegistry& registry);
}  // namespace rh
