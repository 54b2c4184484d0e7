#pragma once
// The scenes a player can open: the build list of the game's data.
#include <string>
#include <vector>

namespace rh::app {

// The build list of assetDir (empty: the game's own data), in build order.
std::vector<std::string> buildScenes(const std::string& assetDir);
// "Startup, main_menu, ..." for messages.
std::string sceneListText(const std::vector<std::string>& scenes);

}  // namespace rh::app
