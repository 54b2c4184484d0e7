#pragma once
namespace rh {
class ComponentRegistry;
// TimelineManager, TimelineController and TimelineEvents, for scene files.
void registerCutsceneComponents(ComponentRegistry& registry);
}  // namespace rh
