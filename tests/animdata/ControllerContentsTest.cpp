// The names the game code relies on exist in the shipped controllers with the
// right types, and every clip file loads and is played by some controller.
#include <filesystem>
#include <set>

#include "ShippedAnimation.h"
#include "platform/anim/ClipLoader.h"

namespace rh::anim::testing {
namespace {

// One expected parameter; the name must match exactly and the type is checked as well, as a Bool
// and a Trigger of the same name behave differently.
struct ParamCase {
    const char* name;
    ParamType type;
};

// ASSERT leaves this helper, not the calling test, so the first missing parameter ends the list
// for that controller while the caller carries on. The assertion also protects the index used on
// the next line.
void expectParams(const ControllerDef& def, std::initializer_list<ParamCase> cases) {
    for (const ParamCase& c : cases) {
        const int i = def.parameterIndex(c.name);
        ASSERT_GE(i, 0) << def.name << " lacks parameter " << c.name;
        EXPECT_EQ(def.parameters[static_cast<std::size_t>(i)].type, c.type) << def.name << "." << c.name;
    }
}

// Uses EXPECT so that one run reports all the missing states.
void expectStates(const ControllerDef& def, const std::vector<std::string>& names) {
    for (const std::string& n : names) EXPECT_GE(def.stateIndex(n), 0) << def.name << " lacks state " << n;
}

// The load error is checked first so that its text appears in the output before the bare pointer
// check fails.
TEST(ShippedControllers, AllLoad) {
    const Shipped& s = Shipped::get();
    EXPECT_TRUE(s.error.empty()) << s.error;
    ASSERT_TRUE(s.fighter && s.spectator && s.bars);
}

TEST(ShippedControllers, FighterNamesTheGameUses) {
    const Shipped& s = Shipped::get();
    ASSERT_TRUE(s.fighter) << s.error;
    const ControllerDef& f = *s.fighter;
    expectParams(f, {{"X", ParamType::Float},
                     {"Y", ParamType::Float},
                     {"Style", ParamType::Float},
                     {"Attacking", ParamType::Float},
                     {"HitID", ParamType::Float},
                     {"Busy", ParamType::Float},
                     {"Dodge", ParamType::Bool},
                     {"Block", ParamType::Bool},
                     {"Punch", ParamType::Bool},
                     {"Kick", ParamType::Bool},
                     {"Celebrate", ParamType::Bool},
                     {"Intro", ParamType::Trigger},
                     {"Intro2", ParamType::Trigger},
                     {"Hit", ParamType::Trigger},
                     {"Reset", ParamType::Trigger}});
    // States played by name or reached by reactions. The attack states are not listed here;
    // AttackClip looks each of them up by name.
    std::vector<std::string> states = {"Locomotion",  "Fall",         "GetUpSupine", "GetUpProne", "idle1",
                                       "Block",       "Dodge",        "Celebrate",   "Intro",      "Intro2",
                                       "HitHeadLeft", "HitHeadRight", "HitBody",     "HitHeavy"};
    // Adds s_0 to s_7, the menu poses that MenuPosesHoldWhenPlayedByName plays.
    for (int i = 0; i < 8; ++i) states.push_back("s_" + std::to_string(i));
    expectStates(f, states);
    // A fresh run starts in the default state, and the controller tests count on that being
    // Locomotion.
    EXPECT_EQ(f.states[static_cast<std::size_t>(f.defaultState)].name, "Locomotion");
    // The curves, not the game, drive these.
    for (const char* curve : {"Attacking", "Busy"})
        EXPECT_TRUE(f.parameters[static_cast<std::size_t>(f.parameterIndex(curve))].curveDriven) << curve;
}

TEST(ShippedControllers, SpectatorAndBars) {
    const Shipped& s = Shipped::get();
    ASSERT_TRUE(s.spectator && s.bars) << s.error;
    expectParams(*s.spectator,
                 {{"Clap", ParamType::Bool}, {"animID", ParamType::Float}, {"Celebrate", ParamType::Bool}});
    expectParams(*s.bars, {{"BarsAmount", ParamType::Float}});
    expectStates(*s.bars, {"CinematicBarsIn", "CinematicBarsOut"});
    // Read by position, so BarsAmount has to stay the first parameter for this to test the right
    // one.
    EXPECT_TRUE(s.bars->parameters[0].curveDriven);
}

// Compares two sets: the clip names reached from the states of the three controllers, and the
// .json files on disk. Neither side may hold a clip the other lacks.
TEST(ShippedClips, EveryFileLoadsAndIsPlayed) {
    const Shipped& s = Shipped::get();
    ASSERT_TRUE(s.fighter && s.spectator && s.bars) << s.error;
    // A set, because several states may play the same clip and it must count once.
    std::set<std::string> played;
    for (const ControllerDef* def : {s.fighter.get(), s.spectator.get(), s.bars.get()})
        for (const StateDef& st : def->states)
            for (const MotionDef& m : st.motions) played.insert(m.clip->name);
    int files = 0;
    for (const auto& f : std::filesystem::directory_iterator(defaultClipDirectory())) {
        if (f.path().extension() != ".json") continue;
        ++files;
        // Loads the file directly instead of through the shared library, so the loader's own error
        // text can be shown.
        LoadResult<Clip> clip = loadClip(f.path().string());
        ASSERT_TRUE(clip) << clip.error();
        EXPECT_EQ(clip->name, f.path().stem().string()) << "a clip's name should match its file";
        EXPECT_TRUE(played.count(clip->name)) << clip->name << " is played by no controller";
    }
    // The loop has shown that the files are among the played names; equal counts rule out the
    // reverse gap. If 40 files load and 41 names are played, one played clip has no file of its
    // own name.
    EXPECT_EQ(static_cast<std::size_t>(files), played.size());
}

}  // namespace
}  // namespace rh::anim::testing
