// A whole --record file as a replay reads it: loaded from its file as an
// input script, then played into the engine's input frame by frame, as far
// as its events go (a few hundred frames at most).
#include <algorithm>

#include "FuzzSupport.h"
#include "app/InputScript.h"
#include "app/ScriptPlayer.h"
#include "platform/core/EngineRunner.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = rh::fuzz::scratchDir() / "recording.txt";
    rh::fuzz::writeFile(file, data, size);
    rh::app::InputScript script;
    std::string err;
    if (!script.load(file.string(), err)) return 0;
    long last = 1;
    for (const auto& e : script.events()) last = std::max(last, e.frame);
    rh::EngineRunner engine;
    rh::app::ScriptPlayer player(engine, {1280, 720});
    player.setScript(std::move(script));
    engine.addSystem(&player);
    for (long f = 0; f <= std::min(last, 300L); ++f) {
        engine.runFrame(1.0f / 60);
        (void)engine.input().getAxis("Horizontal");
        (void)engine.input().getButtonDown("Punch");
    }
    engine.removeSystem(&player);
    return 0;
}
