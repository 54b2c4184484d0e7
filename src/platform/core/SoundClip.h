#pragma once
// A sound clip as scene data names it ("bell", "punch2"); the audio layer
// resolves the name to its loaded buffer when the clip is played.
#include <string>

namespace rh {

struct SoundClip {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const SoundClip&) const = default;
};

}  // namespace rh
