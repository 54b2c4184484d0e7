#pragma once
namespace rh {
class ComponentRegistry;
// The ads' components for scene files: the ad manager and the banner's
// clearance of the HUD.
void registerAdComponents(ComponentRegistry& registry);
}  // namespace rh
