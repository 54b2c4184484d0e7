// Roundhouse: opens the game in a window, or runs it headless.
#include <cstdio>

#include "app/AppOptions.h"
#include "app/HeadlessRunner.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
    rh::app::AppOptions options;
    if (auto code = rh::app::parseOptions(argc, argv, options)) return *code;
    if (!options.logFile.empty() && !rh::setLogFile(options.logFile)) {
        std::fprintf(stderr, "roundhouse: cannot write log file %s\n", options.logFile.c_str());
        return 2;
    }
    if (options.quiet) rh::setLogToStderr(false);
    if (!options.headless) {
        std::fprintf(stderr, "roundhouse: no display backend is built yet; running headless\n");
        options.headless = true;
    }
    return rh::app::runHeadless(options);
}
