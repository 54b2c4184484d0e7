#pragma once
// Components that record what the engine does to them, for the engine tests.
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineRunner.h"
#include "platform/core/EventList.h"
#include "platform/core/TypeInfo.h"

namespace rh::test {

// Every hook call as "<label>.<hook>", in order.
std::vector<std::string>& journal();

class Recorder : public Component {
    RH_COMPONENT(Recorder)
public:
    static void describe(TypeBuilder<Recorder>& t);
    std::string label;
    int count = 0;
    float lastFloat = 0;
    ObjectRef other;
    Ref<Recorder> peer;
    std::vector<std::string> names;
    glm::vec3 offset{0};
    EventList onPoke;
    bool logFrames = true;

    void Ping() { journal().push_back(label + ".Ping"); }
    // Destroys `other` (an event list's earlier call taking out a later target).
    void DestroyOther() { engine().destroy(other.get()); }
    void Add(float v) {
        lastFloat = v;
        count += 1;
        journal().push_back(label + ".Add(" + std::to_string(int(v * 100)) + ")");
    }

    void awake() override { journal().push_back(label + ".awake"); }
    void onEnable() override { journal().push_back(label + ".onEnable"); }
    void onDisable() override { journal().push_back(label + ".onDisable"); }
    void start() override { journal().push_back(label + ".start"); }
    void update() override {
        if (logFrames) journal().push_back(label + ".update");
    }
    void fixedUpdate() override {
        if (logFrames) journal().push_back(label + ".fixedUpdate");
    }
    void onDestroy() override { journal().push_back(label + ".onDestroy"); }
};

// Counts hooks without logging (benchmarks, step counting).
class Counter : public Component {
    RH_COMPONENT(Counter)
public:
    static void describe(TypeBuilder<Counter>& t);
    // Only updates is described to the type builder; the others are read through the C++ object.
    int updates = 0, fixedUpdates = 0, starts = 0, awakes = 0;
    void awake() override { ++awakes; }
    void start() override { ++starts; }
    void update() override { ++updates; }
    void fixedUpdate() override { ++fixedUpdates; }
};

void registerTestComponents(ComponentRegistry& r);

// An engine reading scenes from tests/core/assets.
std::unique_ptr<EngineRunner> makeTestEngine();

}  // namespace rh::test
