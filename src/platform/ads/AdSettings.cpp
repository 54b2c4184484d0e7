/*
 * Reads the ad settings file over the values the caller already holds. Fields are read into a
 * working copy, checked against their ranges one after another, and handed back only when the
 * whole file has passed. The first problem ends the reading and leaves its message in err, with
 * the caller's settings as they were.
 */
#include "platform/ads/AdSettings.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/DataFields.h"
#include "platform/core/JsonFile.h"

namespace rh::ads {

// Delays longer than this are a mistake in the file, not a setting.
constexpr double kMaxDelaySeconds = 600.0;

bool AdSettings::load(const std::string& path, AdSettings& out, std::string& err) {
    std::error_code ec;
    // The overload with an error code does not throw. `out` stays as the caller filled it, and
    // later steps can rely on there being a file to read.
    if (!std::filesystem::exists(path, ec)) return true;
    nlohmann::json j;
    if (!readBoundedJsonFile(path, j, err)) return false;
    // Starting from `out` rather than from fresh defaults lets a field the file omits keep the
    // caller's value.
    AdSettings s = out;
    // The checks below are joined with &&, so reading stops at the first bad field. A latency of
    // -1 is accepted and one of -601 is refused. The lower bounds of 1 on placementRetry and 0.1
    // on videoLength rule out zero for both.
    DataFields f(path, j, err);
    // A negative latency is a setting of its own: loads that never finish.
    bool ok = f.isObject("an object of ad settings") &&
              f.onlyKnown({"enabled", "fillRate", "failureRate", "latency", "playbackFailureRate",
                           "playbackFailureAt", "placementRetry", "closeDelay", "videoLength", "skipDelay",
                           "fullScreenInterval", "launchGrace", "creatives", "ids"}) &&
              f.boolean("enabled", s.enabled) && f.number("fillRate", s.fillRate, 0, 1) &&
              f.number("failureRate", s.failureRate, 0, 1) &&
              f.number("latency", s.latency, -kMaxDelaySeconds, kMaxDelaySeconds) &&
              f.number("playbackFailureRate", s.playbackFailureRate, 0, 1) &&
              f.number("playbackFailureAt", s.playbackFailureAt, 0, 1) &&
              f.number("placementRetry", s.placementRetry, 1, kMaxDelaySeconds) &&
              f.number("closeDelay", s.closeDelay, 0, kMaxDelaySeconds) &&
              f.number("videoLength", s.videoLength, 0.1, kMaxDelaySeconds) &&
              f.number("skipDelay", s.skipDelay, 0, kMaxDelaySeconds) &&
              f.number("fullScreenInterval", s.fullScreenInterval, 0, kMaxDelaySeconds) &&
              f.number("launchGrace", s.launchGrace, 0, kMaxDelaySeconds) && f.text("creatives", s.creatives);
    if (!ok) return false;
    // The identifiers sit in a nested object that may be missing altogether. A new one needs its
    // name in the onlyKnown list as well as a text() line, or files that use it are refused.
    if (auto ids = j.find("ids"); ids != j.end()) {
        DataFields i(path, *ids, err, "ids");
        ok = i.isObject("an object of identifiers") &&
             i.onlyKnown({"bannerAppId", "videoGameId", "rewardedVideo", "interstitial", "smartBanner",
                          "topLeftBanner", "topRightBanner", "testBanner", "defaultPlacement",
                          "rewardedPlacement"}) &&
             i.text("bannerAppId", s.bannerAppId) && i.text("videoGameId", s.videoGameId) &&
             i.text("rewardedVideo", s.rewardedVideoUnit) && i.text("interstitial", s.interstitialUnit) &&
             i.text("smartBanner", s.smartBannerUnit) && i.text("topLeftBanner", s.topLeftBannerUnit) &&
             i.text("topRightBanner", s.topRightBannerUnit) && i.text("testBanner", s.testBannerUnit) &&
             i.text("defaultPlacement", s.defaultPlacement) &&
             i.text("rewardedPlacement", s.rewardedPlacement);
        if (!ok) return false;
    }
    // The folder must be a relative path without "..", so that joining it to the asset folder
    // stays inside it. The test looks for the two dots anywhere, so a name such as "my..ads" is
    // refused too. It runs on the value in force, whether or not the file gave one.
    if (s.creatives.empty() || s.creatives.find("..") != std::string::npos ||
        std::filesystem::path(s.creatives).is_absolute())
        return f.fail("creatives", quotePrefix(s.creatives) + " is not a folder inside the assets");
    // The only write to `out`, reached after every check has passed.
    out = s;
    return true;
}

}  // namespace rh::ads
