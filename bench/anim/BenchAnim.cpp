// One frame of the arena's animation: 2 fighters (2D locomotion blend plus
// attacks) and 98 spectators, each updated, posed and skinned. The shipped
// controllers are used when present ("fighter" and the first "spectator*"),
// otherwise generated stand-ins of the same shape.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>

#include "platform/anim/Animator.h"
#include "platform/anim/ClipLoader.h"
#include "platform/anim/ControllerLoader.h"
#include "platform/anim/Ik.h"
#include "platform/core/Log.h"

namespace {

using namespace rh::anim;

// A clip with keys on every bone, like the authored ones.
Clip generatedClip(const std::string& name, float length, bool loop, int keys, unsigned seed, bool attack) {
    // The fixed seed repeats the same random keys on each run, which keeps timings comparable.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> angle(-40, 40);
    std::ostringstream j;
    j << R"({"name": ")" << name << R"(", "length": )" << length << R"(, "loop": )"
      << (loop ? "true" : "false") << R"(, "bones": {)";
    for (int b = 0; b < kBoneCount; ++b) {
        j << (b ? "," : "") << '"' << kBoneNames[static_cast<std::size_t>(b)] << R"(": [)";
        // Spreads the keys evenly so that the last one lands on the clip's end: length 1 with 9
        // keys puts key 4 at 4/8 = 0.5 and key 8 at 1. At least 2 keys are needed, since the
        // divisor is keys - 1.
        for (int k = 0; k < keys; ++k)
            j << (k ? "," : "") << R"({"t": )" << length * k / (keys - 1) << R"(, "rot": [)" << angle(rng)
              << "," << angle(rng) << "," << angle(rng) << "]}";
        j << "]";
    }
    j << R"(}, "hips": [{"t": 0, "pos": [0, 0.95, 0]}, {"t": )" << length
      << R"(, "pos": [0, 0.9, 0.02]}], "root": [{"t": 0, "pos": [0, 0, 0]}, {"t": )" << length
      << R"(, "pos": [0, 0, 0.3]}])";
    // The curve reaches 1 at 0.05 s and starts falling at 90% of the length: for 0.55 s the key
    // times are 0, 0.05, 0.495 and 0.55. A length under about 0.056 s would put the third key
    // ahead of the second.
    if (attack)
        j << R"(, "curves": {"Attacking": [{"t": 0, "v": 0}, {"t": 0.05, "v": 1}, {"t": )" << length * 0.9f
          << R"(, "v": 1}, {"t": )" << length << R"(, "v": 0}]}, "events": [{"t": 0.05, "fn": "SwishSFX"},
             {"t": 0.08, "fn": "SetDamage", "float": 2.5}, {"t": 0.15, "fn": "HitReact", "int": 1}])";
    else
        j << R"(, "events": [{"t": 0.1, "fn": "FootstepSFX"}])";
    j << "}";
    return parseClip(j.str(), name + ".json").value();
}

// The clip names must match those loadControllers generates, and the parameter names those Arena
// looks up. Style's thresholds 0, 1 and 2 are the values frame() steps through, so each selects a
// single punch clip.
const char* kFighter = R"({
  "name": "fighter",
  "parameters": [{"name": "X", "type": "float"}, {"name": "Y", "type": "float"},
                 {"name": "Punch", "type": "bool"}, {"name": "Style", "type": "float"},
                 {"name": "Attacking", "type": "float"}, {"name": "Hit", "type": "trigger"}],
  "default_state": "Locomotion",
  "states": [
    {"name": "Locomotion", "blend2d": {"x": "X", "y": "Y", "children": [
      {"clip": "b_guard", "pos": [0, 0]}, {"clip": "b_walk_fwd", "pos": [0, 1]},
      {"clip": "b_walk_back", "pos": [0, -1]}, {"clip": "b_step_left", "pos": [-1, 0]},
      {"clip": "b_step_right", "pos": [1, 0]}]}},
    {"name": "Punch", "blend1d": {"param": "Style", "children": [
      {"clip": "b_jab", "threshold": 0}, {"clip": "b_cross", "threshold": 1}, {"clip": "b_hook", "threshold": 2}]}},
    {"name": "HitReact", "clip": "b_hit"}
  ],
  "transitions": [
    {"from": "*", "to": "HitReact", "conditions": [{"param": "Hit", "op": "trigger"}], "duration": 0.05},
    {"from": "Locomotion", "to": "Punch", "conditions": [{"param": "Punch", "op": "true"}], "duration": 0.08},
    {"from": "Punch", "to": "Locomotion", "exit_time": 0.92, "duration": 0.15},
    {"from": "HitReact", "to": "Locomotion", "exit_time": 0.9, "duration": 0.1}
  ]
})";

// Cheer starts on its trigger, but the way back to Idle has only an exit time and no condition.
const char* kSpectator = R"({
  "name": "spectator",
  "parameters": [{"name": "Cheer", "type": "trigger"}],
  "states": [{"name": "Idle", "clip": "b_crowd_idle"}, {"name": "Cheer", "clip": "b_crowd_cheer"}],
  "transitions": [
    {"from": "Idle", "to": "Cheer", "conditions": [{"param": "Cheer", "op": "trigger"}], "duration": 0.3},
    {"from": "Cheer", "to": "Idle", "exit_time": 1.0, "duration": 0.3}
  ]
})";

// A failed result prints its error and ends the whole process with status 1, so callers need no
// check of their own.
std::shared_ptr<const ControllerDef> must(ControllerResult r) {
    if (!r) {
        std::cerr << r.error() << "\n";
        std::exit(1);
    }
    return r.value();
}

struct Controllers {
    std::shared_ptr<const ControllerDef> fighter, spectator;
    bool shipped = false;
};

// Takes the shipped pair only if both files are found; if either is missing, both controllers are
// generated, so the two sources are not mixed in one measurement.
Controllers loadControllers() {
    ClipLibrary clips;
    Controllers c;
    const std::filesystem::path dir = defaultControllerDirectory();
    std::filesystem::path spectatorFile;
    // directory_iterator throws on a missing path, hence the test first.
    if (std::filesystem::is_directory(dir))
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().rfind("crowd", 0) == 0) spectatorFile = e.path();
    if (std::filesystem::exists(dir / "fighter.json") && !spectatorFile.empty()) {
        c.fighter = must(loadController((dir / "fighter.json").string(), clips));
        c.spectator = must(loadController(spectatorFile.string(), clips));
        c.shipped = true;
        return c;
    }
    // Each clip takes the next seed, from 1 for b_guard to 11 for b_crowd_cheer, so no two share a
    // number sequence. The library is filled before the controllers are parsed, because their JSON
    // refers to clips by name.
    unsigned seed = 1;
    for (const char* name : {"b_guard", "b_walk_fwd", "b_walk_back", "b_step_left", "b_step_right"})
        clips.add(generatedClip(name, 1.0f, true, 9, seed++, false));
    for (const char* name : {"b_jab", "b_cross", "b_hook"})
        clips.add(generatedClip(name, 0.55f, false, 8, seed++, true));
    clips.add(generatedClip("b_hit", 0.5f, false, 6, seed++, false));
    clips.add(generatedClip("b_crowd_idle", 1.4f, true, 5, seed++, false));
    clips.add(generatedClip("b_crowd_cheer", 1.2f, false, 6, seed++, false));
    c.fighter = must(parseController(kFighter, "fighter.json", clips));
    c.spectator = must(parseController(kSpectator, "spectator.json", clips));
    return c;
}

// Arena fills this aggregate by position, so the member order matters. The pose and matrices stay
// allocated between frames and are overwritten in place.
struct Figure {
    Skeleton skeleton;
    Animator animator;
    Pose pose;
    std::array<glm::mat4, kBoneCount> model;
    std::array<glm::mat4, kBoneCount> skin;
};

struct Arena {
    explicit Arena(int fighters, int spectators) {
        const Controllers c = loadControllers();
        // The benchmark library may call the function several times while it settles on an
        // iteration count; the static flag keeps the message to one.
        static bool told = false;
        if (!told) {
            std::cerr << (c.shipped ? "using the shipped controllers\n" : "using generated controllers\n");
            told = true;
        }
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> unit(0, 1);
        figures.reserve(static_cast<std::size_t>(fighters + spectators));
        for (int i = 0; i < fighters + spectators; ++i) {
            // Fighters take the lowest indices; frame() relies on this to tell them from
            // spectators.
            const bool fighter = i < fighters;
            const Skeleton s = makeHumanSkeleton({.height = 1.6f + 0.3f * unit(rng)});
            figures.push_back({s, Animator(fighter ? c.fighter : c.spectator, s), {}, {}, {}});
            Animator& a = figures.back().animator;
            // A random offset from 0 to 1 keeps the figures from all moving in step.
            a.play(a.currentState().index, unit(rng));
        }
        // Looking the indices up once spares frame() a search by name. They belong to the fighter
        // controller and must not be used on a spectator's animator.
        const ControllerDef& f = *c.fighter;
        x = f.parameterIndex("X");
        y = f.parameterIndex("Y");
        punch = f.parameterIndex("Punch");
        style = f.parameterIndex("Style");
        this->fighters = fighters;
    }

    // Each stage reads what the one before it wrote, so the order is fixed: parameters, update,
    // pose, model space, IK for fighters, then skinning. Skinning before IK would miss the head
    // turn.
    void frame() {
        const float dt = 1 / 60.0f;
        ++frameCount;
        IkGoals goals;
        goals.look.weight = 1;
        for (std::size_t i = 0; i < figures.size(); ++i) {
            Figure& fig = figures[i];
            if (static_cast<int>(i) < fighters) {
                // The second fighter runs one second ahead, so the two blend differently.
                const float t = frameCount * dt + static_cast<float>(i);
                fig.animator.setFloat(x, std::sin(t * 0.7f));
                fig.animator.setFloat(y, std::cos(t * 0.4f));
                // Style changes every 90 frames, on the same frame Punch goes true: frame 90 gives
                // 1 (b_cross), frame 180 gives 2 (b_hook) and frame 270 is back at 0 (b_jab).
                // Punch then stays true for five frames, such as 90 to 94.
                fig.animator.setFloat(style, static_cast<float>((frameCount / 90) % 3));
                fig.animator.setBool(punch, frameCount % 90 < 5);
            }
            fig.animator.update(dt);
            fig.pose = fig.animator.pose();
            computeModelSpace(fig.skeleton, fig.pose, fig.model);
            if (static_cast<int>(i) < fighters) {
                goals.look.target = glm::vec3(0, 1.6f, i == 0 ? 2.0f : -2.0f);
                applyIk(fig.skeleton, glm::mat4(1), goals, fig.pose, fig.model);
            }
            computeSkinning(fig.skeleton, fig.model, fig.skin);
            // Nothing else reads the matrices, so this keeps the compiler from dropping the work.
            benchmark::DoNotOptimize(fig.skin);
        }
    }

    std::vector<Figure> figures;
    int x = -1, y = -1, punch = -1, style = -1;
    int fighters = 0;
    int frameCount = 0;
};

void BM_ArenaFrame(benchmark::State& state) {
    rh::setLogToStderr(false);
    Arena arena(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) arena.frame();
    state.counters["controllers"] = static_cast<double>(arena.figures.size());
}
// The second and third runs split the full arena's cost into fighters and crowd.
BENCHMARK(BM_ArenaFrame)->Args({2, 98})->Args({2, 0})->Args({0, 98})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
