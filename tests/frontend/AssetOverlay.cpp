/*
 * Builds a private copy of the shipped data out of symbolic links, so a test can change files
 * without touching the originals. The constructor links the top-level entries; replace calls open
 * to turn linked folders on the path into real ones, then swaps the file itself.
 */
#include "AssetOverlay.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

namespace rh::test {

namespace fs = std::filesystem;

namespace {
const fs::path kShipped = RH_ASSET_DIR;

void linkEntries(const fs::path& from, const fs::path& into) {
    for (auto& e : fs::directory_iterator(from)) {
        const fs::path to = into / e.path().filename();
        if (e.is_directory())
            fs::create_directory_symlink(e.path(), to);
        else
            fs::create_symlink(e.path(), to);
    }
}
}  // namespace

AssetOverlay::AssetOverlay() {
    // The process id keeps parallel test runs apart, and the counter keeps overlays within one
    // process apart.
    static std::atomic<int> n{0};
    dir_ =
        fs::temp_directory_path() / ("rh_assets_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    linkEntries(kShipped, dir_);
}

AssetOverlay::~AssetOverlay() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void AssetOverlay::open(const fs::path& relative) {
    fs::path at = dir_;
    for (const fs::path& part : relative.parent_path()) {
        at /= part;
        // A folder made real by an earlier replace is kept, along with the changes already in it.
        if (!fs::is_symlink(at)) continue;
        const fs::path target = fs::read_symlink(at);
        fs::remove(at);
        fs::create_directory(at);
        linkEntries(target, at);
    }
}

void AssetOverlay::replace(const fs::path& relative, const std::optional<std::string>& text) {
    open(relative);
    // The entry may be a link to the shipped file, and writing through it would change the
    // original.
    fs::remove(dir_ / relative);
    if (text) std::ofstream(dir_ / relative) << *text;
}

std::string AssetOverlay::shipped(const fs::path& relative) {
    std::ifstream in(kShipped / relative);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace rh::test
