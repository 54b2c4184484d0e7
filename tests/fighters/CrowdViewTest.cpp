// Spectators are animated only while the scene is drawn, and away from the
// camera every second or third frame, playing the time they missed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ComponentList.h"
#include "platform/components/AnimationSystem.h"
#include "platform/components/Animator.h"
#include "platform/core/EngineRunner.h"
#include "platform/core/Log.h"

namespace rh::test {
namespace {

using nlohmann::json;

// The index `k` goes into the id alone, so the ids stay distinct ("fan0", "fan1"). The camera is
// given no position, so `z` stands for the distance from it.
json spectatorAt(int k, float z) {
    return {
        {"id", "fan" + std::to_string(k)},
        {"name", "Fan"},
        {"position", {0.0f, 0.0f, z}},
        {"components",
         {{{"type", "Animator"},
           {"fields", {{"controller", "crowd"}, {"applyRootMotion", false}, {"cullWhenUnseen", true}}}}}}};
}

// `animation` is built from `engine`, so `engine` must be declared first. The destructor takes the
// system out of the engine while both still exist.
struct Stands {
    EngineRunner engine;
    AnimationSystem animation{engine};
    std::vector<Animator*> fans;

    explicit Stands(const std::vector<float>& distances) {
        setLogToStderr(false);
        // The JSON names component types by string, so the types have to be registered before
        // `instantiate`.
        app::registerAllComponents(engine.registry());
        engine.addSystem(&animation);
        // The camera goes in first, which makes `made[0]` the camera and lines up `fans[k]` with
        // `distances[k]`.
        json objects = json::array({{{"id", "cam"},
                                     {"name", "Camera"},
                                     {"tag", "MainCamera"},
                                     {"components", {{{"type", "Camera"}}}}}});
        for (std::size_t k = 0; k < distances.size(); ++k)
            objects.push_back(spectatorAt(int(k), distances[k]));
        auto made = engine.instantiate(objects);
        if (made.size() != objects.size()) ADD_FAILURE() << engine.lastError();
        for (std::size_t k = 1; k < made.size(); ++k) fans.push_back(made[k]->getComponent<Animator>());
    }
    ~Stands() { engine.removeSystem(&animation); }
};

TEST(SpectatorView, FarSpectatorsAreEvaluatedLessOftenWithTheTimeTheyMissed) {
    struct Case {
        float distance;
        int every;
    };
    // Every frame within 9 m of the camera, every second up to 13 m.
    const float nearEdge = 9.0f, farEdge = 13.0f;
    const Case cases[] = {
        {0.0f, 1}, {nearEdge - 0.01f, 1}, {nearEdge + 0.01f, 2}, {farEdge - 0.01f, 2}, {farEdge + 0.01f, 3},
        {40.0f, 3}};
    std::vector<float> distances;
    for (const Case& c : cases) distances.push_back(c.distance);
    Stands s(distances);
    s.animation.setRendering(true);
    // 12 divides by 1, 2 and 3, so the expected counts come out exact: 12, 6 and 4.
    const int frames = 12;
    std::vector<int> evaluated(s.fans.size(), 0);
    std::vector<double> last;
    for (Animator* a : s.fans) last.push_back(a->currentState().normalizedTime);
    for (int f = 0; f < frames; ++f) {
        s.engine.runFrame(1.0f / 60);
        // Fan 0 stands at distance 0 and is due every frame, so its time is the one the others
        // must catch up with.
        const double reference = s.fans[0]->currentState().normalizedTime;
        for (std::size_t k = 0; k < s.fans.size(); ++k) {
            const double t = s.fans[k]->currentState().normalizedTime;
            // An unchanged time means this fan was skipped this frame. A fan due every third frame
            // must then advance 3/60 s at once to match the reference.
            if (t == last[k]) continue;
            ++evaluated[k];
            last[k] = t;
            EXPECT_NEAR(t, reference, 1e-6) << "at " << cases[k].distance << " m the missed time is played";
        }
    }
    for (std::size_t k = 0; k < s.fans.size(); ++k)
        EXPECT_EQ(evaluated[k], frames / cases[k].every) << "at " << cases[k].distance << " m";
}

TEST(SpectatorView, NothingDrawnNothingEvaluated) {
    // Rendering is not switched on until after the five frames, so even the fan at 2 m must stay
    // still.
    Stands s({2.0f, 20.0f});
    const double before = s.fans[0]->currentState().normalizedTime;
    for (int f = 0; f < 5; ++f) s.engine.runFrame(1.0f / 60);
    EXPECT_EQ(s.fans[0]->currentState().normalizedTime, before);
    EXPECT_EQ(s.fans[1]->currentState().normalizedTime, before);
    s.animation.setRendering(true);
    s.engine.runFrame(1.0f / 60);
    EXPECT_GT(s.fans[0]->currentState().normalizedTime, before) << "drawn again, the near one moves at once";
}

}  // namespace
}  // namespace rh::test
