/*
 * Keeps loaded clips by name, so repeated requests share one immutable Clip.
 */
#include "platform/anim/ClipLibrary.h"

#include "platform/anim/ClipLoader.h"

namespace rh::anim {

std::string defaultClipDirectory() { return std::string(RH_ASSET_DIR) + "/animation/clips"; }

ClipLibrary::ClipLibrary(std::string directory) : directory_(std::move(directory)) {}

std::shared_ptr<const Clip> ClipLibrary::get(std::string_view name, std::string* error) {
    if (const auto it = clips_.find(name); it != clips_.end()) return it->second;
    LoadResult<Clip> loaded = loadClip(directory_ + "/" + std::string(name) + ".json");
    if (!loaded) {
        // Failures are not stored, so the next get for this name tries the file again.
        if (error) *error = loaded.error();
        return nullptr;
    }
    auto clip = std::make_shared<const Clip>(std::move(loaded.value()));
    // The key is the requested name, even if the file gives the clip another one.
    clips_.emplace(std::string(name), clip);
    return clip;
}

void ClipLibrary::add(Clip clip) {
    // Copied before the clip is moved from.
    std::string name = clip.name;
    clips_[std::move(name)] = std::make_shared<const Clip>(std::move(clip));
}

}  // namespace rh::anim
