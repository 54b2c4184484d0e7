#pragma once
namespace rh {
class ComponentRegistry;
// The online match's components for scene files: the session, the players'
// network control, movement sync and the status line.
void registerOnlineComponents(ComponentRegistry& registry);
}  // namespace rh
