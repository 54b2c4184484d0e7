#pragma once
namespace rh {
class ComponentRegistry;
// The training room's components for scene files: the dummy, the health
// refill, the readout and the room's controls.
void registerTrainingComponents(ComponentRegistry& registry);
}  // namespace rh
