#pragma once
namespace rh {
class ComponentRegistry;
// The cutscenes' components for scene files: the timeline manager, the
// controller and the events timelines call.
void registerCutsceneComponents(ComponentRegistry& registry);
}  // namespace rh
