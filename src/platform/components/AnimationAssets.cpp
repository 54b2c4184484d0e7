/*
 * Loads animation controllers by name from JSON files under the asset directory and keeps each
 * successful result, so later requests for the same name share one definition. The instance itself
 * lives among the engine's services and is built when first asked for.
 */
#include "platform/components/AnimationAssets.h"

#include "platform/anim/ControllerLoader.h"
#include "platform/core/Engine.h"

namespace rh {

AnimationAssets::AnimationAssets(const std::string& assetDir)
    : dir_(assetDir + "/animation"), clips_(assetDir + "/animation/clips") {}

std::shared_ptr<const anim::ControllerDef> AnimationAssets::controller(const std::string& name,
                                                                       std::string& error) {
    if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
    auto result = anim::loadController(dir_ + "/controllers/" + name + ".json", clips_);
    if (!result.ok()) {
        error = result.error();
        return nullptr;
    }
    // Only successes are stored, so a name that failed is loaded again at the next request.
    controllers_[name] = result.value();
    return result.value();
}

AnimationAssets& AnimationAssets::of(Engine& engine) {
    if (auto* a = engine.service<AnimationAssets>()) return *a;
    return *engine.adoptService(std::make_unique<AnimationAssets>(engine.assetDir()));
}

}  // namespace rh
