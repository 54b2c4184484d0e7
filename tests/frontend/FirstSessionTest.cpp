// A new player's whole first session as QA runs it: the game from the splash
// with no scene named, a script of clicks and the computer in the fight,
// ending in the level selection with the first level won.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "MenuHost.h"
#include "app/HeadlessRunner.h"
#include "common/PrefKeys.h"

namespace rh::test {
namespace {

const nlohmann::json* pref(const nlohmann::json& dump, const std::string& key) {
    for (auto& e : dump["prefs"])
        if (e["key"] == key) return &e["value"];
    return nullptr;
}

const nlohmann::json* object(const nlohmann::json& dump, const std::string& path) {
    for (auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

bool interactable(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* o = object(dump, path);
    if (!o) return false;
    for (auto& c : (*o)["components"])
        if (c["type"] == "Button") return c["fields"]["interactable"].get<bool>();
    return false;
}

// The same path driven by the mouse, by the keyboard alone and by a pad alone.
class FirstSession : public ::testing::TestWithParam<const char*> {};

TEST_P(FirstSession, FromTheSplashToTheSecondLevel) {
    MenuHost folder;  // for its fresh data folder
    app::AppOptions o;
    o.headless = true;
    o.aiBoth = true;
    o.adsOff = true;
    o.seed = 3;
    o.seedGiven = true;
    o.frames = 6900;
    o.quiet = true;
    o.dataDir = folder.dataDir().string();
    o.inputScript = std::string(RH_ASSET_DIR) + "/../tests/frontend/" + GetParam();
    o.dumpFile = (folder.dataDir() / "dump.json").string();
    ASSERT_EQ(app::runHeadless(o), 0);
    std::ifstream in(o.dumpFile);
    nlohmann::json dump = nlohmann::json::parse(in);

    EXPECT_EQ(dump["scene"], "LevelSelection");
    const int price = 500, reward = 250;  // Marco; level 1
    ASSERT_NE(pref(dump, "Cash"), nullptr);
    EXPECT_EQ(*pref(dump, "Cash"), 1000 - price + reward);
    EXPECT_EQ(*pref(dump, "UnlockLevel"), 1);
    EXPECT_EQ(*pref(dump, "Level"), 1);
    EXPECT_EQ(*pref(dump, prefkeys::playerKey(1)), 1) << "bought";
    EXPECT_EQ(*pref(dump, "Player_Selected"), 1) << "and selected";
    EXPECT_EQ(*pref(dump, "P_name"), "Marco");
    EXPECT_EQ(pref(dump, prefkeys::playerKey(2)), nullptr);
    EXPECT_TRUE(interactable(dump, "levels_ui/levels_panel/level_btn0"));
    EXPECT_TRUE(interactable(dump, "levels_ui/levels_panel/level_btn1")) << "the next level opened";
    EXPECT_FALSE(interactable(dump, "levels_ui/levels_panel/level_btn2"));
}

INSTANTIATE_TEST_SUITE_P(Scripts, FirstSession,
                         ::testing::Values("first_session.txt", "first_session_keys.txt",
                                           "first_session_pad.txt"),
                         [](const auto& info) {
                             std::string n = info.param;
                             return n == "first_session.txt"        ? std::string("mouse")
                                    : n == "first_session_keys.txt" ? std::string("keyboard")
                                                                    : std::string("pad");
                         });

}  // namespace
}  // namespace rh::test
