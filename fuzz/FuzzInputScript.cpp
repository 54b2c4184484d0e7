// An input script: parsed; every event it reads is written back as a line
// and must read again as the same event (what --record relies on).
#include <cstdlib>

#include "FuzzSupport.h"
#include "app/InputScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rh::app::InputScript script;
    std::string err;
    if (!script.parse(rh::fuzz::asText(data, size), err)) return 0;
    for (const auto& e : script.events()) {
        const std::string line = rh::app::formatInputLine(e);
        std::optional<rh::app::InputEvent> back;
        std::string again;
        if (!rh::app::parseInputLine(line, back, again) || !back) std::abort();
        if (rh::app::formatInputLine(*back) != line) std::abort();
    }
    return 0;
}
