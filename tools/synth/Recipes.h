#pragma once
// Every sound the game ships, by file name. Each recipe is deterministic: its
// random draws come from fixed seeds, so a rebuild writes identical files.
#include <string_view>
#include <vector>

#include "Sound.h"

namespace rh::synth {

struct Recipe {
    std::string_view name;  // file name without ".wav"
    Sound (*render)();
};

const std::vector<Recipe>& soundRecipes();

// Effects (mono, heard at a world position).
Sound renderBell();
Sound renderPunch1();
Sound renderPunch2();
Sound renderPunch3();
Sound renderBlock1();
Sound renderBlock2();
Sound renderGuardBreak();
Sound renderHardHitBoom();
Sound renderSwish();
Sound renderSwash();
Sound renderGetUp();
Sound renderPain1();
Sound renderPain2();
Sound renderPain3();
// Ambience and music (stereo loops).
Sound renderCrowdLoop();
Sound renderMenuTheme();
Sound renderFightTheme();
Sound renderCalmTheme();

}  // namespace rh::synth
