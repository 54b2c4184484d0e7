#pragma once
// Scene data names sounds ("bell", "punch1"); this turns names into clips,
// loading <directory>/<name>.wav the first time a name is asked for. A name
// without a readable file is reported once and then answers kNoClip quietly,
// so a typo in a scene costs one log line rather than one per blow.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/audio/AudioDevice.h"

namespace rh::audio {

class ClipRegistry {
public:
    // `directory` defaults to the build's generated sounds.
    explicit ClipRegistry(AudioDevice& device, std::string directory = defaultSoundDirectory());

    static std::string defaultSoundDirectory();

    ClipId get(std::string_view name);
    // Loads every .wav in the directory; returns how many loaded.
    int preloadAll();
    // Known without loading anything new.
    bool isLoaded(std::string_view name) const;
    const std::string& directory() const { return directory_; }

private:
    AudioDevice& device_;
    std::string directory_;
    std::unordered_map<std::string, ClipId> clips_;  // kNoClip: tried and failed
};

}  // namespace rh::audio
