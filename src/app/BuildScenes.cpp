/*
 * Creates a short-lived engine only to read its build list, and joins scene names with commas for
 * messages, an empty list giving "(none)".
 */
#include "app/BuildScenes.h"

#include "platform/core/EngineRunner.h"

namespace rh::app {

std::vector<std::string> buildScenes(const std::string& assetDir) {
    EngineRunner engine;
    if (!assetDir.empty()) engine.setAssetDir(assetDir);
    return engine.buildList();
}

std::string sceneListText(const std::vector<std::string>& scenes) {
    std::string text;
    for (const auto& s : scenes) text += (text.empty() ? "" : ", ") + s;
    return text.empty() ? "(none)" : text;
}

}  // namespace rh::app
