// The small data files of the asset folder, each read from the same bytes:
// network settings, the font list, the build list and a house-ad creative.
#include <fstream>

#include "FuzzAssetDir.h"
#include "FuzzSupport.h"
#include "app/AppOptions.h"
#include "app/OnlineSetup.h"
#include "platform/ads/HouseAdCreative.h"
#include "platform/core/EngineRunner.h"
#include "platform/core/Log.h"
#include "platform/ui/FontLibrary.h"

namespace fs = std::filesystem;

namespace {
fs::path assetDir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    assetDir = rh::fuzz::scratchDir() / "assets";
    fs::create_directories(assetDir / "settings");
    fs::create_directories(assetDir / "fonts");
    fs::create_directories(assetDir / "scenes");
    fs::create_directories(assetDir / "ads");
    // The shipped fonts, so that a font list naming them opens them.
    for (auto& e : fs::directory_iterator(fs::path(RH_ASSET_DIR) / "fonts"))
        if (e.path().extension() != ".json")
            fs::create_symlink(e.path(), assetDir / "fonts" / e.path().filename());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const char* f : {"settings/network.json", "fonts/fonts.json", "scenes/build.json", "ads/fuzz.json"})
        rh::fuzz::writeFile(assetDir / f, data, size);
    rh::LogCapture quiet;
    std::string err;
    {
        rh::EngineRunner engine;
        engine.setAssetDir(assetDir.string());  // reads the build list
        rh::app::OnlineServices online;
        (void)rh::app::installOnline(engine, rh::app::AppOptions{}, online, err);
        for (auto& s : engine.buildList()) (void)engine.buildIndexOf(s);
    }
    rh::ui::FontLibrary fonts;
    (void)fonts.load(assetDir.string(), &err);
    std::vector<rh::ads::Creative> creatives;
    (void)rh::ads::loadCreatives((assetDir / "ads").string(), creatives, err);
    return 0;
}
