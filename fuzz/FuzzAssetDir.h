#pragma once
// A copy of the shipped asset folder made of links, with some files left out
// for a fuzz target to write its input in their place.
#include <filesystem>
#include <set>
#include <string>

namespace rh::fuzz {

// Links every entry of the shipped assets into dir, walking down into the
// folders named in `open` (so files below them can be replaced) and leaving
// out every path (relative to the assets) in `leaveOut`.
void linkAssets(const std::filesystem::path& dir, const std::set<std::string>& open,
                const std::set<std::string>& leaveOut);

}  // namespace rh::fuzz
