#pragma once
namespace rh {
class ComponentRegistry;
// The game's world for scene files: ArenaStage, HumanBody, FighterBody, ArenaCrowd.
void registerContentComponents(ComponentRegistry& registry);
}  // namespace rh
