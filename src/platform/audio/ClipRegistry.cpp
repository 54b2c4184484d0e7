/*
 * Maps sound names to clip ids by building a path under directory_ and having the device load it,
 * then caching the outcome in clips_, failures included, so later lookups skip the disk.
 */
#include "platform/audio/ClipRegistry.h"

#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace rh::audio {

ClipRegistry::ClipRegistry(AudioDevice& device, std::string directory)
    : device_(device), directory_(std::move(directory)) {}

std::string ClipRegistry::defaultSoundDirectory() { return std::string(RH_GENERATED_DIR) + "/sounds"; }

ClipId ClipRegistry::get(std::string_view name) {
    std::string key(name);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;

    ClipId clip = kNoClip;
    std::filesystem::path path = std::filesystem::path(directory_) / (key + ".wav");
    std::error_code ec;
    // Refusing a slash keeps names directly inside directory_, and passing ec makes a failed file
    // query count as missing instead of throwing.
    if (key.empty() || key.find('/') != std::string::npos || !std::filesystem::is_regular_file(path, ec))
        logWarning("audio: no sound named '" + key + "' in " + directory_);
    else
        clip = device_.loadClip(path.string());  // logs its own error
    clips_.emplace(std::move(key), clip);
    return clip;
}

int ClipRegistry::preloadAll() {
    int loaded = 0;
    std::error_code ec;
    // With ec, a directory that can't be opened yields an empty walk and a result of 0.
    for (const auto& entry : std::filesystem::directory_iterator(directory_, ec)) {
        if (entry.path().extension() != ".wav") continue;
        // The stem of bell.wav is "bell", the same key scenes use; names cached earlier count too.
        if (get(entry.path().stem().string()) != kNoClip) ++loaded;
    }
    return loaded;
}

bool ClipRegistry::isLoaded(std::string_view name) const {
    auto it = clips_.find(std::string(name));
    return it != clips_.end() && it->second != kNoClip;
}

}  // namespace rh::audio
