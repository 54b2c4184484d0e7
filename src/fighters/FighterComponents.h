#pragma once
namespace rh {
class ComponentRegistry;
// The fighters' components for scene files: stats, hit reactions, the AI,
// IK, sound, the crowd and the practice dummy.
void registerFighterComponents(ComponentRegistry& registry);
}  // namespace rh
