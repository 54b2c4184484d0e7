#pragma once
namespace rh {
class ComponentRegistry;
// Every component of the game library (fighters, match, controls, online,
// cutscenes, ads, front end) for scene files. A new game component adds one
// line in GameComponents.cpp.
void registerGameComponents(ComponentRegistry& registry);
}  // namespace rh
