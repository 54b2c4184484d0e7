// Names that wire the game's components together, through the real component
// list and the shipped data: every delayed call a component type declares is
// one of its registered methods, every event of every shipped clip names a
// registered method, and a scene whose animator's clips call an unknown name
// is refused when it loads, naming the file, the object and the method.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/ComponentList.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/components/Animator.h"
#include "platform/core/EngineRunner.h"

namespace rh::test {
namespace {

namespace fs = std::filesystem;

bool registered(const ComponentRegistry& registry, const std::string& method) {
    for (const std::string& type : registry.names())
        if (registry.find(type)->method(method)) return true;
    return false;
}

TEST(GameCallNames, EveryDeclaredDelayedCallIsARegisteredMethodOfItsType) {
    ComponentRegistry registry;
    app::registerAllComponents(registry);
    int declared = 0;
    for (const std::string& type : registry.names())
        for (const std::string& call : registry.find(type)->calls) {
            ++declared;
            EXPECT_NE(registry.find(type)->method(call), nullptr) << type << " calls '" << call << "'";
        }
    // FKManage's end of the result screen is one of them.
    const TypeInfo* fk = registry.find("FKManage");
    ASSERT_NE(fk, nullptr);
    EXPECT_NE(std::find(fk->calls.begin(), fk->calls.end(), "End_status"), fk->calls.end());
    EXPECT_GT(declared, 0);
}

TEST(GameCallNames, EveryEventOfEveryShippedClipNamesARegisteredMethod) {
    ComponentRegistry registry;
    app::registerAllComponents(registry);
    const fs::path dir = fs::path(RH_ASSET_DIR) / "animation" / "clips";
    anim::ClipLibrary clips(dir.string());
    int events = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::string err;
        auto clip = clips.get(entry.path().stem().string(), &err);
        ASSERT_TRUE(clip) << entry.path() << ": " << err;
        for (const auto& e : clip->events) {
            ++events;
            EXPECT_TRUE(registered(registry, e.function))
                << entry.path().filename() << " calls '" << e.function << "'";
        }
    }
    EXPECT_GT(events, 0) << "the fighters' clips carry their blows' events";
}

// A scene in a folder of its own: one fighter whose clip's event is misspelt.
class MisspeltEvent : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("rh_call_names_" + std::to_string(::getpid()));
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "animation" / "clips");
        fs::create_directories(dir / "animation" / "controllers");
        write("animation/clips/swing.json",
              R"({"name": "swing", "length": 0.5, "loop": true, "bones": {},
                  "events": [{"t": 0.1, "fn": "SwishSFX"}, {"t": 0.2, "fn": )" +
                  eventName() + R"(}]})");
        write("animation/controllers/swinger.json",
              R"({"name": "swinger", "parameters": [], "default_state": "Swing",
                  "states": [{"name": "Swing", "clip": "swing"}], "transitions": []})");
        write("scenes/swing.json", R"({"name": "swing", "objects": [{"id": "boxer", "name": "Boxer",
                  "components": [{"type": "Animator", "fields": {"controller": "swinger"}}]}]})");
        write("scenes/build.json", R"({"scenes": ["swing"]})");
        app::registerAllComponents(engine.registry());
        engine.setAssetDir(dir.string());
    }
    void TearDown() override { fs::remove_all(dir); }
    virtual std::string eventName() const { return R"("SetDamge")"; }
    void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }

    fs::path dir;
    EngineRunner engine;
};

TEST_F(MisspeltEvent, RefusesTheSceneNamingFileObjectAndMethod) {
    EXPECT_FALSE(engine.loadSceneNow("swing"));
    const std::string& err = engine.lastError();
    EXPECT_NE(err.find("swing.json"), std::string::npos) << err;
    EXPECT_NE(err.find("'boxer'"), std::string::npos) << err;
    EXPECT_NE(err.find("'SetDamge'"), std::string::npos) << err;
    EXPECT_EQ(err.find("SwishSFX"), std::string::npos) << "the sound name is sound: " << err;
}

// The same scene spelt right loads, though the boxer has no component that
// receives the events (display figures ignore them).
class SpeltRightEvent : public MisspeltEvent {
    std::string eventName() const override { return R"("SetDamage")"; }
};

TEST_F(SpeltRightEvent, LoadsEvenWithoutAReceiverOnTheObject) {
    ASSERT_TRUE(engine.loadSceneNow("swing")) << engine.lastError();
    for (int i = 0; i < 10; ++i) engine.runFrame(1.0f / 60.0f);
    EXPECT_NE(engine.findById("boxer")->getComponent<Animator>(), nullptr);
}

}  // namespace
}  // namespace rh::test
