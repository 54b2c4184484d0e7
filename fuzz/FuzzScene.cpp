// A scene file as the game loads it: expanded with the shipped prefabs, every
// game component registered, activated, then a few frames played headless.
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "app/GameHost.h"

namespace fs = std::filesystem;

namespace {
fs::path assetDir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The shipped data with one scene of our own in place of the build list.
    assetDir = rh::fuzz::scratchDir() / "assets";
    fs::create_directories(assetDir / "scenes");
    for (auto& e : fs::directory_iterator(RH_ASSET_DIR))
        if (e.path().filename() != "scenes")
            fs::create_directory_symlink(e.path(), assetDir / e.path().filename());
    std::ofstream(assetDir / "scenes" / "build.json") << R"({"scenes": ["fuzz"]})";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rh::fuzz::writeFile(assetDir / "scenes" / "fuzz.json", data, size);
    rh::app::AppOptions o;
    o.headless = true;
    o.quiet = true;
    o.scene = "fuzz";
    o.assetDir = assetDir.string();
    o.dataDir = (rh::fuzz::scratchDir() / "data").string();
    o.adsOff = true;
    rh::app::GameHost host(o);
    std::string err;
    if (!host.boot(err)) return 0;
    for (int i = 0; i < 3 && !host.failed(); ++i) host.frame();
    return 0;
}
