#pragma once
namespace rh {
class ComponentRegistry;
// The match's components for scene files: its flow, the camera rig, the
// arena's mix and the pause keys.
void registerMatchComponents(ComponentRegistry& registry);
}  // namespace rh
