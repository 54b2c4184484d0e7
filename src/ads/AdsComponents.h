#pragma once
namespace rh {
class ComponentRegistry;
// The ad components, for scene files.
void registerAdsComponents(ComponentRegistry& registry);
}  // namespace rh
