// A timeline file as the game meets it: the cut-scene demo's timeline
// replaced by the input, the scene loaded and a few frames played. The game
// boots once (a boot reads every clip and sound, and would cost the fuzzer
// nearly all its time); each input reloads the scene, which reads its
// timeline anew, as a scene change in the game does.
#include <cstdlib>
#include <fstream>
#include <memory>

#include "FuzzAssetDir.h"
#include "FuzzSupport.h"
#include "app/GameHost.h"

namespace fs = std::filesystem;

namespace {
fs::path assetDir;
// Reachable to the end, and taken down before the scratch folder goes.
rh::app::GameHost* host = nullptr;

void boot() {
    delete host;
    rh::app::AppOptions o;
    o.headless = true;
    o.quiet = true;
    o.scene = "CutsceneDemo";
    o.assetDir = assetDir.string();
    o.dataDir = (rh::fuzz::scratchDir() / "data").string();
    o.adsOff = true;
    host = new rh::app::GameHost(o);
    std::string err;
    if (!host->boot(err)) {
        delete host;
        host = nullptr;
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    assetDir = rh::fuzz::scratchDir() / "assets";
    rh::fuzz::linkAssets(assetDir, {"scenes"}, {"timelines", "scenes/build.json"});
    fs::create_directories(assetDir / "timelines");
    std::ofstream(assetDir / "scenes" / "build.json") << R"({"scenes": ["CutsceneDemo"]})";
    std::atexit([] {
        delete host;
        host = nullptr;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rh::fuzz::writeFile(assetDir / "timelines" / "cutscene_demo.json", data, size);
    if (!host || host->failed()) boot();
    if (!host) return 0;
    if (!host->engine().loadSceneNow("CutsceneDemo")) return 0;
    for (int i = 0; i < 5 && !host->failed(); ++i) host->frame();
    return 0;
}
