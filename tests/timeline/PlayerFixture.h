#pragma once
// An engine with every component type, the shipped assets, a recording sound
// device and a cutscene player on its own object; timelines are written in
// the tests and bound to objects built in code (by path).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ComponentList.h"
#include "platform/audio/null/NullAudioDevice.h"
#include "platform/core/EngineRunner.h"
#include "platform/core/TypeBuilder.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/timeline/TimelineReader.h"

namespace rh::timeline::test {

// Records the calls a signal track makes.
class SignalProbe : public Component {
    RH_COMPONENT(SignalProbe)
public:
    static void describe(TypeBuilder<SignalProbe>& t) {
        t.method("Ping", &SignalProbe::Ping).method("Note", &SignalProbe::Note);
    }
    int pings = 0;
    std::vector<std::string> notes;
    void Ping() { ++pings; }
    void Note(const std::string& s) { notes.push_back(s); }
};

class PlayerTest : public ::testing::Test {
protected:
    // 1/64 s: every time in these tests is a whole number of frames, exactly.
    static constexpr float kStep = 1.0f / 64.0f;

    PlayerTest() {
        app::registerAllComponents(engine.registry());
        engine.registry().add<SignalProbe>();
        engine.setAssetDir(RH_ASSET_DIR);
        engine.setService<audio::AudioDevice>(&audio);
        player = engine.createObject("Director")->addComponent<TimelinePlayer>();
    }

    TimelineAssetRef parse(const std::string& text) {
        RunningSceneContext ctx(engine);
        std::string err;
        auto asset = parseTimeline(nlohmann::json::parse(text), "test", "test.json", ctx, err);
        EXPECT_TRUE(asset) << err;
        return asset;
    }
    void frames(int n, float dt = kStep) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }
    // Frames until the player's time reaches t (a multiple of kStep).
    void runTo(double t) {
        while (player->isPlaying() && player->time() < t - 1e-9) engine.runFrame(kStep);
    }
    void runToEnd(int maxFrames = 10000) {
        while (player->isPlaying() && maxFrames-- > 0) engine.runFrame(kStep);
    }

    audio::NullAudioDevice audio;  // outlives the engine, whose sound registry uses it
    EngineRunner engine;
    TimelinePlayer* player = nullptr;
};

}  // namespace rh::timeline::test
