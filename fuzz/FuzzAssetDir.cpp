/*
 * Mirrors the asset tree as real directories along the opened paths and symlinks elsewhere,
 * rebuilt from scratch on each call.
 */
#include "FuzzAssetDir.h"

namespace rh::fuzz {

namespace fs = std::filesystem;

namespace {
// To open "a/b", the set must also hold "a"; otherwise "a" becomes a single link and the walk
// never reaches "a/b".
void linkInto(const fs::path& from, const fs::path& to, const std::string& relative,
              const std::set<std::string>& open, const std::set<std::string>& leaveOut) {
    fs::create_directories(to);
    for (auto& e : fs::directory_iterator(from)) {
        const std::string rel =
            relative.empty() ? e.path().filename().string() : relative + "/" + e.path().filename().string();
        if (leaveOut.count(rel)) continue;
        if (open.count(rel))
            linkInto(e.path(), to / e.path().filename(), rel, open, leaveOut);
        else
            fs::create_symlink(e.path(), to / e.path().filename());
    }
}
}  // namespace

void linkAssets(const fs::path& dir, const std::set<std::string>& open,
                const std::set<std::string>& leaveOut) {
    // Old entries must go first, as create_symlink throws on an existing name; remove_all deletes
    // links without following them into the assets.
    fs::remove_all(dir);
    linkInto(RH_ASSET_DIR, dir, "", open, leaveOut);
}

}  // namespace rh::fuzz
