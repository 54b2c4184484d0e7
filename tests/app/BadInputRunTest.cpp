// Bad input from the command line, the preference store and the game's data
// as a user meets it: a usage error, a clean run, or a data error that stops
// the run with a message and a non-zero exit; never an abort or a run that
// claims success on nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "../TempDir.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "frontend/FrontendPrefs.h"
#include "platform/prefs/PrefStore.h"

namespace rh::app {
namespace {

namespace fs = std::filesystem;

rh::test::TempDir tempDir(const std::string& tag) { return rh::test::TempDir("badrun_" + tag); }

std::optional<int> parse(std::vector<std::string> args, AppOptions& o) {
    args.insert(args.begin(), "roundhouse");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return parseOptions(int(argv.size()), argv.data(), o);
}

TEST(BadFlags, FrameRatesThatAreNotFiniteOrOutOfRangeAreUsageErrors) {
    struct Case {
        const char* fps;
        bool ok;
    };
    for (const Case& c : {Case{"nan", false}, Case{"NaN", false}, Case{"inf", false}, Case{"-inf", false},
                          Case{"0.99", false}, Case{"1", true}, Case{"1000", true}, Case{"1000.5", false},
                          Case{"30", true}}) {
        AppOptions o;
        auto code = parse({"--headless", "--fps", c.fps}, o);
        EXPECT_EQ(!code.has_value(), c.ok) << c.fps;
        if (code) {
            EXPECT_NE(*code, 0) << c.fps;
        }
    }
}

// What the options cannot hold is a usage error (exit 2), never a value put
// in its place: a seed of -1 or 2^64 would have become 2^64 - 1, an empty
// data folder the home folder, a recording into a missing folder a run that
// ends well and keeps nothing.
TEST(BadFlags, ValuesTheOptionsCannotHoldAreUsageErrors) {
    const auto dir = tempDir("flags");
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    const std::string missing = (dir / "no-such-folder" / "run.txt").string();
    for (const Case& c : std::vector<Case>{
             {{"--seed", "0"}, true},
             {{"--seed", "18446744073709551615"}, true},
             {{"--seed", "18446744073709551616"}, false},
             {{"--seed", "-1"}, false},
             {{"--seed", "1e3"}, false},
             {{"--seed", ""}, false},
             {{"--data-dir", ""}, false},
             {{"--data-dir", dir.string()}, true},
             {{"--input-script", ""}, false},
             {{"--assets", ""}, false},
             {{"--record", (dir / "run.txt").string()}, true},
             {{"--record", missing}, false},
             {{"--record", dir.string()}, false},
             {{"--record", ""}, false},
             {{"--dump", missing}, false},
             {{"--screenshot", missing}, false},
             {{"--log", missing}, false},
         }) {
        AppOptions o;
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto code = parse(args, o);
        const std::string shown = c.args[0] + " '" + c.args[1] + "'";
        EXPECT_EQ(!code.has_value(), c.ok) << shown;
        if (code) {
            EXPECT_EQ(*code, 2) << shown;
        }
    }
    AppOptions o;
    ASSERT_FALSE(parse({"--headless", "--seed", "18446744073709551615"}, o).has_value());
    EXPECT_EQ(o.seed, 18446744073709551615ull);
}

TEST(BadFlags, PreferenceFloatsThatAreNotFiniteAreRefused) {
    for (const char* bad :
         {"Volume=float:nan", "Volume=float:inf", "Volume=float:-inf", "Volume=float:1e39"}) {
        AppOptions o;
        auto code = parse({"--headless", "--pref", bad}, o);
        ASSERT_TRUE(code.has_value()) << bad;
        EXPECT_NE(*code, 0) << bad;
    }
    AppOptions o;
    EXPECT_FALSE(parse({"--headless", "--pref", "Volume=float:3.4e38"}, o).has_value());
}

// A name stored by another tool (or a damaged write) with bytes that are not
// UTF-8 still gives a whole dump and a whole report.
TEST(BadStoredData, AnInvalidUtf8NameDoesNotStopTheDumpOrTheReport) {
    auto dir = tempDir("utf8");
    PrefStore::open(dir)->setString("P_name", std::string("Ri\xff\xfe"
                                                          "co\xc3",
                                                          7));
    AppOptions o;
    ASSERT_FALSE(parse({"--headless", "--scene", "OfflineFight", "--frames", "3", "--ai-both", "--quiet",
                        "--data-dir", dir.string(), "--dump", (dir / "d.json").string(), "--report", "json"},
                       o)
                     .has_value());
    testing::internal::CaptureStdout();
    const int code = runHeadless(o);
    const std::string report = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(nlohmann::json::accept(report)) << report;
    std::ifstream in(dir / "d.json");
    nlohmann::json dump;
    ASSERT_NO_THROW(dump = nlohmann::json::parse(in));
    bool found = false;
    for (auto& e : dump["prefs"])
        if (e["key"] == "P_name") {
            found = true;
            EXPECT_EQ(e["value"],
                      "Ri\xef\xbf\xbd\xef\xbf\xbd"
                      "co\xef\xbf\xbd")
                << "bad bytes show as U+FFFD";
        }
    EXPECT_TRUE(found);
}

TEST(BadStoredData, AVolumeBeyondFloatRangeReadsAsTheDefault) {
    auto dir = tempDir("volume");
    PrefStore::open(dir)->setFloat("Volume", std::numeric_limits<float>::infinity());
    AppOptions o;
    ASSERT_FALSE(parse({"--headless", "--quiet", "--data-dir", dir.string()}, o).has_value());
    GameHost host(o);
    std::string err;
    ASSERT_TRUE(host.boot(err)) << err;
    EXPECT_FLOAT_EQ(frontend::readFloat(host.engine(), "Volume", 0.7f), 0.7f);
}

// A broken clip that the fighters' controller needs is a data error: the run
// stops at once with the file named and exit 1, instead of a match of
// unanimated fighters reported as played.
TEST(BadGameData, ABrokenClipStopsTheFightWithExitOne) {
    auto dir = tempDir("anim");
    fs::copy(RH_ASSET_DIR, dir / "assets", fs::copy_options::recursive);
    std::ofstream(dir / "assets" / "animation" / "clips" / "jab.json", std::ios::trunc)
        << R"({"length": "long"})";
    AppOptions o;
    ASSERT_FALSE(parse({"--headless", "--scene", "OfflineFight", "--frames", "30", "--quiet", "--data-dir",
                        (dir / "data").string(), "--assets", (dir / "assets").string(), "--dump",
                        (dir / "d.json").string()},
                       o)
                     .has_value());
    testing::internal::CaptureStderr();
    const int code = runHeadless(o);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(said.find("jab.json"), std::string::npos) << said;
    EXPECT_NE(said.find("length"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(dir / "d.json")) << "no dump of a run that did not happen";
}

}  // namespace
}  // namespace rh::app
