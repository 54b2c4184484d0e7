// A blow from the key press to the damage, with the shipped fighter
// controller and clips: the record writes the parameters, the attack plays,
// its curve raises "Attacking" and its events call SetDamage and HitReact.
#include <gtest/gtest.h>

#include <algorithm>

#include "FighterRig.h"

namespace rh::test {
namespace {

TEST(BlowThroughAnimation, JabLandsAndSetsThePunchStaminaRate) {
    FighterRig rig(RigOptions{0.8f, false, true});
    User_Stats& a = FighterRig::stats(rig.a);
    User_Stats& b = FighterRig::stats(rig.b);
    a.Punch = true;  // style 0: the jab
    rig.frame();
    a.Punch = false;
    float peak = 0.0f;
    for (int i = 0; i < 40; ++i) {
        rig.frame();
        peak = std::max(peak, FighterRig::anim(rig.a).getFloat("Attacking"));
    }
    EXPECT_EQ(peak, 1.0f);
    // The jab's nominal 3 at a balance ratio of 1: a light punch, so the
    // punch rate is the one for damage above 2 and at most 3.
    EXPECT_FLOAT_EQ(FighterRig::hit(rig.a).Damage, 3.0f);
    EXPECT_FLOAT_EQ(b.Health, 97.0f);
    EXPECT_FLOAT_EQ(fieldOf(a, "staminaReductionValue").get<float>(), 20.0f);
    EXPECT_GE(rig.totalPlayed(), 1);
}

TEST(BlowThroughAnimation, KeyboardPunchLandsWhateverStyleIsDrawn) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        FighterRig rig(RigOptions{0.8f, false, true});
        User_Stats& a = FighterRig::stats(rig.a);
        a.SetInput = true;
        rig.engine.random().seed(seed);
        rig.engine.input().keyDown("Punch");
        rig.frame();
        rig.engine.input().keyUp("Punch");
        rig.frames(50);
        const float damage = FighterRig::hit(rig.a).Damage;
        EXPECT_GT(damage, 0.0f) << "seed " << seed << ", style " << fieldOf(a, "styleID");
        EXPECT_FLOAT_EQ(FighterRig::stats(rig.b).Health, 100.0f - damage)
            << "seed " << seed << ", style " << fieldOf(a, "styleID");
    }
}

}  // namespace
}  // namespace rh::test
