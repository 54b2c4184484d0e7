// Roundhouse: opens the game in a window, or runs it headless.
#include <algorithm>
#include <cstdio>

#include "app/AppOptions.h"
#include "app/BalanceRunner.h"
#include "app/BuildScenes.h"
#include "app/HeadlessRunner.h"
#include "app/WindowedRunner.h"
#include "platform/core/Log.h"
#ifdef HAVE_RH_POSESHEET
#include "platform/anim/sheet/PoseSheet.h"
#endif

// The steps go from setup to choice of mode. The log file comes first so that later messages can
// reach it, then the scene name is checked, then the first mode that applies takes the run: pose
// sheet, balance, headless, window. A bad log file or scene name exits with 2.
int main(int argc, char** argv) {
    rh::app::AppOptions options;
    // Any code from the parser ends the program here, zero included.
    if (auto code = rh::app::parseOptions(argc, argv, options)) return *code;
    if (!options.logFile.empty() && !rh::setLogFile(options.logFile)) {
        std::fprintf(stderr, "roundhouse: cannot write log file %s\n", options.logFile.c_str());
        return 2;
    }
    if (options.quiet) rh::setLogToStderr(false);
    if (!options.scene.empty()) {
        auto scenes = rh::app::buildScenes(options.assetDir);
        if (std::find(scenes.begin(), scenes.end(), options.scene) == scenes.end()) {
            std::fprintf(stderr, "roundhouse: there is no scene '%s'; the scenes are: %s\n",
                         options.scene.c_str(), rh::app::sceneListText(scenes).c_str());
            return 2;
        }
    }
    if (!options.poseSheet.empty()) {
#ifdef HAVE_RH_POSESHEET
        std::string err;
        // Without an asset directory in the options, the one set at build time is used.
        std::string assets = options.assetDir.empty() ? std::string(RH_ASSET_DIR) : options.assetDir;
        if (!rh::anim::writePoseSheet(options.poseSheet, assets, &err)) {
            std::fprintf(stderr, "roundhouse: %s\n", err.c_str());
            return 1;
        }
        return 0;
#else
        std::fprintf(stderr, "roundhouse: this build has no pose sheet\n");
        return 1;
#endif
    }
    // Tested before headless, so a balance run wins when both are given.
    if (options.balance > 0) return rh::app::runBalance(options);
    if (options.headless) {
        // Unlike the plain headless run, this one needs an offscreen GL context.
        if (!options.screenshot.empty()) return rh::app::runScreenshot(options);
        return rh::app::runHeadless(options);
    }
    return rh::app::runWindowed(options);
}
