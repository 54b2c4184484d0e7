/*
 * Pairs each sound's file name with the function that renders it; building the table renders
 * nothing, since entries hold only function pointers.
 */
#include "Recipes.h"

namespace rh::synth {

const std::vector<Recipe>& soundRecipes() {
    // Built once, on the first call; being static, it outlives the return, so the reference handed
    // out stays valid.
    static const std::vector<Recipe> recipes = {
        {"bell", renderBell},
        {"punch1", renderPunch1},
        {"punch2", renderPunch2},
        {"punch3", renderPunch3},
        {"block1", renderBlock1},
        {"block2", renderBlock2},
        {"guard_break", renderGuardBreak},
        {"hardhit_boom", renderHardHitBoom},
        {"swish", renderSwish},
        {"swash", renderSwash},
        {"getup", renderGetUp},
        {"pain1", renderPain1},
        {"pain2", renderPain2},
        {"pain3", renderPain3},
        {"crowd_loop", renderCrowdLoop},
        {"music1", renderMenuTheme},
        {"music2", renderFightTheme},
        {"music3", renderCalmTheme},
    };
    return recipes;
}

}  // namespace rh::synth
