// The room rules that the room server enforces (assets/settings/rooms.json)
// against the game they serve: the online scene's network views, the calls
// each view accepts with the argument types of the methods that receive
// them, and the room size that the matchmaking asks for. A name added to a
// view or a method whose argument changes fails here, not in a match where
// the server quietly refuses the call.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "RoomRules.h"
#include "app/ComponentList.h"
#include "online/GlobalNetworkControl.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/core/EngineRunner.h"
#include "platform/net/NetworkView.h"

namespace rh::online::test {
namespace {

std::vector<net::ValueType> argumentsOf(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return {};
        case ArgKind::Float:
            return {net::ValueType::Float};
        case ArgKind::Int:
            return {net::ValueType::Int};
        case ArgKind::Bool:
            return {net::ValueType::Bool};
        case ArgKind::String:
            return {net::ValueType::String};
        case ArgKind::Object:
            break;
    }
    return {net::ValueType(0)};  // object references never travel: matches nothing
}

class OnlineSceneRules : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(rooms::RoomRules::load(rooms::roomRulesPath(RH_ASSET_DIR), rules, err)) << err;
        app::registerAllComponents(engine.registry());
        engine.setAssetDir(RH_ASSET_DIR);
        ASSERT_TRUE(engine.loadSceneNow("OnlineFight"));
        views = engine.findObjectsOfType<net::NetworkView>(true);
        ASSERT_FALSE(views.empty());
    }
    rooms::RoomRules rules;
    EngineRunner engine;
    std::vector<net::NetworkView*> views;
};

TEST_F(OnlineSceneRules, TheRulesListExactlyTheScenesViews) {
    std::set<std::int32_t> scene;
    for (auto* v : views) scene.insert(v->viewID);
    EXPECT_EQ(rules.views, scene);
}

TEST_F(OnlineSceneRules, EveryCallAViewAcceptsIsRelayedWithItsReceiversArgumentTypes) {
    std::set<std::string> accepted;
    for (auto* v : views)
        for (const std::string& name : v->RemoteCalls) {
            accepted.insert(name);
            auto rule = rules.remoteCalls.find(name);
            ASSERT_NE(rule, rules.remoteCalls.end())
                << "view " << v->viewID << " accepts '" << name << "', which the room server does not relay";
            int receivers = 0;
            for (const auto& comp : v->gameObject().components())
                if (const MethodInfo* m = comp->typeInfo().method(name)) {
                    ++receivers;
                    std::vector<net::ValueType> types;
                    for (const auto& a : rule->second) types.push_back(a.type);
                    EXPECT_EQ(argumentsOf(m->arg), types)
                        << comp->typeInfo().name << "::" << name << " on view " << v->viewID;
                }
            EXPECT_GT(receivers, 0) << "nothing on view " << v->viewID << " receives '" << name << "'";
        }
    // And nothing more is relayed than some view accepts.
    for (const auto& [name, types] : rules.remoteCalls)
        EXPECT_TRUE(accepted.count(name)) << "'" << name << "' is relayed but no view accepts it";
}

TEST_F(OnlineSceneRules, RoomsHoldTheMatchmakingsPlayerCount) {
    auto* gnc = engine.findObjectOfType<GlobalNetworkControl>(true);
    ASSERT_NE(gnc, nullptr);
    EXPECT_EQ(int(rules.maxPlayers), gnc->MaxPlayer);
}

// The hardest blow that any shipped clip deals: its SetDamage, at a balance
// ratio of 1 (the ratio never exceeds it).
float hardestBlow() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(RH_ASSET_DIR) / "animation" / "clips";
    anim::ClipLibrary clips(dir.string());
    float hardest = 0.0f;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        auto clip = clips.get(entry.path().stem().string());
        if (!clip) continue;
        for (const auto& e : clip->events)
            if (e.function == "SetDamage") hardest = std::max(hardest, e.floatArgument());
    }
    return hardest;
}

TEST(RoomRules, DamageCallsAreBoundedByTheHardestBlowOfTheRoster) {
    rooms::RoomRules rules;
    std::string err;
    ASSERT_TRUE(rooms::RoomRules::load(rooms::roomRulesPath(RH_ASSET_DIR), rules, err)) << err;
    const float hardest = hardestBlow();
    ASSERT_GT(hardest, 0.0f);
    for (const char* call : {"TakeDamage", "TakeStamina"}) {
        SCOPED_TRACE(call);
        ASSERT_EQ(rules.remoteCalls.count(call), 1u);
        const auto& arg = rules.remoteCalls.at(call).at(0);
        EXPECT_EQ(arg.min, 0.0);
        EXPECT_EQ(arg.max, double(hardest)) << "assets/settings/rooms.json: the largest " << call
                                            << " the server relays must be the hardest blow "
                                            << "that the clips deal (their largest SetDamage)";
        // Through the server's own check, at the edges and past them.
        EXPECT_EQ(rules.refusal(call, {hardest}), nullptr);
        EXPECT_EQ(rules.refusal(call, {0.0f}), nullptr);
        EXPECT_STREQ(rules.refusal(call, {std::nextafter(hardest, 1000.0f)}), "argument out of range");
        EXPECT_STREQ(rules.refusal(call, {-0.001f}), "argument out of range");
        EXPECT_STREQ(rules.refusal(call, {1000.0f}), "argument out of range");
    }
}

}  // namespace
}  // namespace rh::online::test
