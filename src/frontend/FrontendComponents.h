#pragma once
namespace rh {
class ComponentRegistry;
// The front end's components: menus, level selection, splash, loading.
void registerFrontendComponents(ComponentRegistry& registry);
}  // namespace rh
