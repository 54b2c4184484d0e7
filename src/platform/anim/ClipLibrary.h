#pragma once
// Clips shared by every controller that names them, loaded once from a
// directory (by default the game's assets/animation/clips).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/Clip.h"

namespace rh::anim {

std::string defaultClipDirectory();

class ClipLibrary {
public:
    explicit ClipLibrary(std::string directory = defaultClipDirectory());

    // Loads <directory>/<name>.json on first use. nullptr on failure, with
    // the loader's message in error (when given).
    std::shared_ptr<const Clip> get(std::string_view name, std::string* error = nullptr);

    // Registers a clip under its name, replacing any earlier one (clips built
    // in code, test fixtures).
    void add(Clip clip);

    const std::string& directory() const { return directory_; }

private:
    std::string directory_;
    std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;
};

}  // namespace rh::anim
