// pose_sheet: draws every animation clip's key poses into one PNG.
//   pose_sheet [--out FILE] [--assets DIR] [--samples N] [--cols N]
//              [--cell WxH] [--azimuth DEG] [clip ...]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/anim/sheet/PoseSheet.h"

// Reads the command line into PoseSheetOptions, makes one writePoseSheet call and reports the
// outcome. Arguments that match no option are collected as clip names, which limit the sheet to
// those clips. The exit code is 0 on success or help, 1 when the sheet fails and 2 when an option
// lacks its value.
int main(int argc, char** argv) {
    std::string out = "pose_sheet.png";
    std::string assets = RH_ASSET_DIR;
    rh::anim::PoseSheetOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Advances the loop's own i, so the value is not read again as an argument.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "pose_sheet: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--out")
            out = next();
        else if (a == "--assets")
            assets = next();
        else if (a == "--samples")
            options.samplesPerClip = std::atoi(next().c_str());
        else if (a == "--cols")
            options.clipsPerRow = std::atoi(next().c_str());
        else if (a == "--azimuth")
            options.azimuthDeg = static_cast<float>(std::atof(next().c_str()));
        else if (a == "--cell") {
            const std::string v = next();
            const auto x = v.find('x');
            // Without an x, as in 150, the whole text is the width and the height keeps its
            // default.
            options.cellWidth = std::atoi(v.substr(0, x).c_str());
            if (x != std::string::npos) options.cellHeight = std::atoi(v.substr(x + 1).c_str());
        } else if (a == "--help" || a == "-h") {
            std::puts(
                "pose_sheet [--out FILE] [--assets DIR] [--samples N] [--cols N] [--cell WxH] "
                "[--azimuth DEG] [clip ...]");
            return 0;
        } else
            options.onlyClips.push_back(a);
    }
    std::string error;
    if (!rh::anim::writePoseSheet(out, assets, options, &error)) {
        std::fprintf(stderr, "pose_sheet: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote %s\n", out.c_str());
    return 0;
}
