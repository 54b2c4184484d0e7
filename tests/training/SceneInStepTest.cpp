// The training room is written from the offline fight (make_training.py):
// when the ladder or the roster there changes, the room must be written
// again, or the dummy would fight back with stale values and the player's
// fighter would look and hit unlike itself. Names the file to rewrite.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

namespace rh::test {
namespace {

using nlohmann::json;

std::map<std::string, json> objectsOf(const std::string& scene) {
    std::ifstream in(std::string(RH_ASSET_DIR) + "/scenes/" + scene + ".json");
    const json data = json::parse(in);
    std::map<std::string, json> out;
    for (const json& o : data["objects"]) out[o["id"].get<std::string>()] = o;
    return out;
}

constexpr const char* kRewrite = "run python3 tools/scenes/make_training.py";

TEST(TrainingScene, LadderAndRosterAreTheOfflineFights) {
    auto fight = objectsOf("OfflineFight");
    auto room = objectsOf("Training");
    for (int level = 1; level <= 10; ++level) {
        const std::string id = "level" + std::to_string(level);
        ASSERT_TRUE(room.count(id)) << id << ": " << kRewrite;
        json copy = room[id];
        copy["id"] = "enemy" + std::to_string(level);
        copy.erase("active");
        json original = fight["enemy" + std::to_string(level)];
        original.erase("active");
        EXPECT_EQ(copy, original) << "ladder level " << level << " differs: " << kRewrite;
    }
    for (int p = 0; p < 6; ++p) {
        const std::string id = "player" + std::to_string(p);
        ASSERT_TRUE(room.count(id)) << id << ": " << kRewrite;
        const json& mine = room[id]["overrides"][""]["components"];
        const json& theirs = fight[id]["overrides"][""]["components"];
        EXPECT_EQ(mine["HumanBody"], theirs["HumanBody"]) << id << ": " << kRewrite;
        EXPECT_EQ(mine["User_Stats"], theirs["User_Stats"]) << id << ": " << kRewrite;
    }
}

}  // namespace
}  // namespace rh::test
