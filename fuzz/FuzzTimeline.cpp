// A timeline file as the game meets it: the cut-scene demo's timeline
// replaced by the input, the scene booted and a few frames played.
#include <fstream>

#include "FuzzAssetDir.h"
#include "FuzzSupport.h"
#include "app/GameHost.h"

namespace fs = std::filesystem;

namespace {
fs::path assetDir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    assetDir = rh::fuzz::scratchDir() / "assets";
    rh::fuzz::linkAssets(assetDir, {"scenes"}, {"timelines", "scenes/build.json"});
    fs::create_directories(assetDir / "timelines");
    std::ofstream(assetDir / "scenes" / "build.json") << R"({"scenes": ["CutsceneDemo"]})";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rh::fuzz::writeFile(assetDir / "timelines" / "cutscene_demo.json", data, size);
    rh::app::AppOptions o;
    o.headless = true;
    o.quiet = true;
    o.scene = "CutsceneDemo";
    o.assetDir = assetDir.string();
    o.dataDir = (rh::fuzz::scratchDir() / "data").string();
    o.adsOff = true;
    rh::app::GameHost host(o);
    std::string err;
    if (!host.boot(err)) return 0;
    for (int i = 0; i < 5 && !host.failed(); ++i) host.frame();
    return 0;
}
