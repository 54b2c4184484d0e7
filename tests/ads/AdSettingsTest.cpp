// The ad settings file and the house-ad creatives: the shipped ones read,
// bad data named by file and field, shares held to 0..1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../TempDir.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/HouseAdCreative.h"

namespace rh::test {
namespace {

// Keeps a settings file on disk for as long as the object lives. The name differs by process id
// alone, so keep just one alive at a time within a process: a second would overwrite the first,
// and whichever went first would remove the file for both.
class TempFile {
public:
    explicit TempFile(const std::string& text)
        : path_(std::filesystem::temp_directory_path() /
                ("rh_ads_settings_" + std::to_string(::getpid()) + ".json")) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before a test loads it.
        std::ofstream(path_) << text;
    }
    ~TempFile() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

TEST(AdSettings, TheShippedFileUsesTestIdentifiersAndServesEveryLoad) {
    ads::AdSettings s;
    std::string err;
    ASSERT_TRUE(ads::AdSettings::load(std::string(RH_ASSET_DIR) + "/settings/ads.json", s, err)) << err;
    EXPECT_TRUE(s.enabled);
    EXPECT_EQ(s.fillRate, 1.0f);
    EXPECT_EQ(s.failureRate, 0.0f);
    EXPECT_GT(s.latency, 0.0f);
    // Walks pointers to the id fields, so a failure prints the very id that lacks "test".
    for (const std::string* id :
         {&s.bannerAppId, &s.videoGameId, &s.interstitialUnit, &s.rewardedVideoUnit, &s.smartBannerUnit,
          &s.topLeftBannerUnit, &s.topRightBannerUnit, &s.testBannerUnit})
        EXPECT_NE(id->find("test"), std::string::npos) << *id;
    EXPECT_EQ(s.rewardedPlacement, "rewardedVideo");
    EXPECT_EQ(s.fullScreenInterval, 120.0f);
    EXPECT_EQ(s.launchGrace, 60.0f);
}

TEST(AdSettings, AMissingFileKeepsTheDefaults) {
    ads::AdSettings s;
    // Set before the call to show that a missing file counts as success and leaves a value the
    // caller already had in place.
    s.latency = 3.0f;
    std::string err;
    EXPECT_TRUE(ads::AdSettings::load("/nonexistent/ads.json", s, err));
    EXPECT_EQ(s.latency, 3.0f);
}

// One file text and its expected outcome. The error is a fragment to be found in the message, not
// the whole message, so a case can pin just the field name or also the range and the value.
struct FileCase {
    const char* name;
    const char* text;
    const char* error;  // null: accepted
};
// GoogleTest finds this by the argument's type and prints the case name in place of the struct's
// raw bytes.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class AdSettingsFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(AdSettingsFile, ReadsOrNamesTheBadField) {
    const FileCase c = GetParam();
    // Has to stay alive past the load, since the file is removed with it.
    TempFile f(c.text);
    ads::AdSettings s;
    std::string err;
    bool ok = ads::AdSettings::load(f.path(), s, err);
    if (!c.error) {
        EXPECT_TRUE(ok) << err;
        return;
    }
    EXPECT_FALSE(ok);
    // A refused file must be named by its full path as well as by the faulty field.
    EXPECT_NE(err.find(f.path()), std::string::npos) << err;
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
}

// Limits are tested from both sides: a latency of 600 passes and 600.5 is refused, a
// placementRetry of 1 passes and 0.99 is refused. Negative values differ by field: latency takes
// -600, while closeDelay refuses even -0.01. A closeDelay of 1e400 doesn't fit a double and is
// expected to fail as malformed JSON, not as out of range. The case names become test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdSettingsFile,
    ::testing::Values(
        FileCase{"Off", R"({"enabled": false})", nullptr},
        FileCase{"FillAtOne", R"({"fillRate": 1.0})", nullptr},
        FileCase{"FillAtZero", R"({"fillRate": 0.0})", nullptr},
        FileCase{"FillAboveOne", R"({"fillRate": 1.01})", "fillRate"},
        FileCase{"FailureBelowZero", R"({"failureRate": -0.01})", "failureRate"},
        FileCase{"PlaybackAboveOne", R"({"playbackFailureRate": 1.5})", "playbackFailureRate"},
        FileCase{"WrongType", R"({"latency": "slow"})", "latency"},
        FileCase{"IdWrongType", R"({"ids": {"interstitial": 5}})", "interstitial"},
        FileCase{"CreativesOutside", R"({"creatives": "../elsewhere"})", "creatives"},
        FileCase{"LatencyAtItsLongest", R"({"latency": 600})", nullptr},
        FileCase{"LatencyJustBeyond", R"({"latency": 600.5})", "field 'latency'"},
        FileCase{"LatencyBeyondFloatRange", R"({"latency": 1e30})", "got 1e+30"},
        FileCase{"LatencyNeverFinishing", R"({"latency": -600})", nullptr},
        FileCase{"CloseDelayAtZero", R"({"closeDelay": 0})", nullptr},
        FileCase{"CloseDelayNegative", R"({"closeDelay": -0.01})", "field 'closeDelay'"},
        FileCase{"CloseDelayMinusFive", R"({"closeDelay": -5})", "from 0 to 600, got -5"},
        FileCase{"VideoLengthShortest", R"({"videoLength": 0.1})", nullptr},
        FileCase{"VideoLengthZero", R"({"videoLength": 0})", "field 'videoLength'"},
        FileCase{"VideoLengthNegative", R"({"videoLength": -10})", "field 'videoLength'"},
        FileCase{"PlacementRetryAtOne", R"({"placementRetry": 1})", nullptr},
        FileCase{"PlacementRetryJustBelowOne", R"({"placementRetry": 0.99})", "field 'placementRetry'"},
        FileCase{"PlacementRetryZero", R"({"placementRetry": 0})", "field 'placementRetry'"},
        FileCase{"NoIntervalAtAll", R"({"fullScreenInterval": 0})", nullptr},
        FileCase{"IntervalBelowZero", R"({"fullScreenInterval": -0.01})", "field 'fullScreenInterval'"},
        FileCase{"IntervalAtItsLongest", R"({"fullScreenInterval": 600})", nullptr},
        FileCase{"NoGraceAtAll", R"({"launchGrace": 0})", nullptr},
        FileCase{"GraceBelowZero", R"({"launchGrace": -1})", "field 'launchGrace'"},
        FileCase{"GraceBeyondItsLongest", R"({"launchGrace": 600.5})", "field 'launchGrace'"},
        FileCase{"UnknownField", R"({"closeDelay": 1, "closeDelai": 2})", "unknown field 'closeDelai'"},
        FileCase{"UnknownIdField", R"({"ids": {"smartbanner": "x"}})", "ids: unknown field"},
        FileCase{"EnabledNotABoolean", R"({"enabled": 1})", "field 'enabled'"},
        FileCase{"TopLevelArray", R"([1, 2])", "expected an object of ad settings"},
        FileCase{"DelayBeyondDoubleRange", R"({"closeDelay": 1e400})", "malformed JSON"},
        FileCase{"NotJson", "{nope", "malformed JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdSettingsFile, OffIsRead) {
    // The table above checks only that such files are accepted; here the values themselves are
    // read back, including a negative latency that must not be raised to zero.
    TempFile f(R"({"enabled": false, "latency": -1})");
    ads::AdSettings s;
    std::string err;
    ASSERT_TRUE(ads::AdSettings::load(f.path(), s, err));
    EXPECT_FALSE(s.enabled);
    EXPECT_LT(s.latency, 0.0f);
}

TEST(HouseAdCreatives, TheShippedOnesHaveTextAndPictures) {
    std::vector<ads::Creative> creatives;
    std::string err;
    ASSERT_TRUE(ads::loadCreatives(std::string(RH_ASSET_DIR) + "/ads", creatives, err)) << err;
    ASSERT_GE(creatives.size(), 3u);
    for (const auto& c : creatives) {
        // Adds the creative's id to any failure in this round of the loop.
        SCOPED_TRACE(c.id);
        EXPECT_FALSE(c.headline.empty());
        EXPECT_FALSE(c.body.empty());
        EXPECT_FALSE(c.action.empty());
        EXPECT_GE(c.art.size(), 5u);
        // Positions are fractions, so both coordinates must lie within 0..1, ends included.
        for (const auto& s : c.art) {
            EXPECT_GE(s.at.x, 0.0f);
            EXPECT_LE(s.at.x, 1.0f);
            EXPECT_GE(s.at.y, 0.0f);
            EXPECT_LE(s.at.y, 1.0f);
        }
    }
}

TEST(HouseAdCreatives, BadArtIsNamedByFileAndShape) {
    const ::rh::test::TempDir dir("ads_creatives");
    // The first shape has no 'at' and the second gives one number where two are needed. The error
    // must point to art[1], which shows that shapes are counted from zero and that leaving 'at'
    // out is not what gets reported.
    std::ofstream(dir / "broken.json") << R"({"headline": "X", "art": [{"sprite": "star"}, {"at": [0.5]}]})";
    std::vector<ads::Creative> creatives;
    std::string err;
    EXPECT_FALSE(ads::loadCreatives(dir.string(), creatives, err));
    EXPECT_NE(err.find("broken.json: art[1]: field 'at': expected an array of 2 numbers"), std::string::npos)
        << err;
}

}  // namespace
}  // namespace rh::test
