// The settings files of the data folder: the ad settings and the input
// bindings, each read from the same bytes.
#include "FuzzSupport.h"
#include "platform/ads/AdSettings.h"
#include "platform/input/Input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = rh::fuzz::scratchDir() / "settings.json";
    rh::fuzz::writeFile(file, data, size);
    std::string err;
    rh::ads::AdSettings ads;
    (void)rh::ads::AdSettings::load(file.string(), ads, err);
    rh::InputConfig input;
    (void)rh::InputConfig::load(file.string(), input, err);
    return 0;
}
