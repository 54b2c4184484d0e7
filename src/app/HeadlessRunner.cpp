#include "app/HeadlessRunner.h"

#include <cstdio>
#include <fstream>

#include "app/GameHost.h"
#include "platform/core/Dump.h"
#include "platform/core/Log.h"

namespace rh::app {

namespace {
constexpr long kDefaultFrames = 600;
}

int runHeadless(const AppOptions& options) {
    GameHost host(options);
    std::string err;
    if (!host.boot(err)) {
        std::fprintf(stderr, "roundhouse: %s\n", err.c_str());
        return 1;
    }
    Engine& engine = host.engine();
    const long frames = options.frames >= 0 ? options.frames : kDefaultFrames;
    while (host.framesRun() < frames && !engine.quitRequested()) {
        host.frame();
        if (engine.failed()) {
            std::fprintf(stderr, "roundhouse: %s\n", engine.lastError().c_str());
            return 1;
        }
    }
    if (!options.dumpFile.empty()) {
        std::ofstream out(options.dumpFile);
        if (!out) {
            std::fprintf(stderr, "roundhouse: cannot write %s\n", options.dumpFile.c_str());
            return 1;
        }
        out << dumpScene(engine).dump(1) << '\n';
    }
    return 0;
}

}  // namespace rh::app
