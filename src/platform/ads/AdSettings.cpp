#include "platform/ads/AdSettings.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace rh::ads {

namespace {

template <class T>
bool take(const nlohmann::json& j, const char* key, T& out, const std::string& file, std::string& err) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if constexpr (std::is_same_v<T, float>) {
        // A number beyond float range has no float value (and NaN no place in a delay).
        if (it->is_number() && !(std::fabs(it->get<double>()) <= double(std::numeric_limits<float>::max()))) {
            err = file + ": field \"" + key + "\" must be a finite number";
            return false;
        }
    }
    try {
        out = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        err = file + ": field \"" + key + "\" has the wrong type";
        return false;
    }
    return true;
}

bool notNegative(const char* key, float v, const std::string& file, std::string& err) {
    if (v >= 0.0f) return true;
    err = file + ": field \"" + key + "\" must be 0 or more";
    return false;
}

bool share(const char* key, float v, const std::string& file, std::string& err) {
    if (v >= 0.0f && v <= 1.0f) return true;
    err = file + ": field \"" + key + "\" must lie between 0 and 1";
    return false;
}

}  // namespace

bool AdSettings::load(const std::string& path, AdSettings& out, std::string& err) {
    if (!std::filesystem::exists(path)) return true;
    std::ifstream in(path);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        err = path + ": not a JSON object";
        return false;
    }
    AdSettings s = out;
    bool ok =
        take(j, "enabled", s.enabled, path, err) && take(j, "fillRate", s.fillRate, path, err) &&
        take(j, "failureRate", s.failureRate, path, err) && take(j, "latency", s.latency, path, err) &&
        take(j, "playbackFailureRate", s.playbackFailureRate, path, err) &&
        take(j, "playbackFailureAt", s.playbackFailureAt, path, err) &&
        take(j, "placementRetry", s.placementRetry, path, err) &&
        take(j, "closeDelay", s.closeDelay, path, err) && take(j, "videoLength", s.videoLength, path, err) &&
        take(j, "skipDelay", s.skipDelay, path, err) &&
        take(j, "fullScreenInterval", s.fullScreenInterval, path, err) &&
        take(j, "launchGrace", s.launchGrace, path, err) && take(j, "creatives", s.creatives, path, err);
    if (!ok) return false;
    if (auto ids = j.find("ids"); ids != j.end()) {
        if (!ids->is_object()) {
            err = path + ": field \"ids\" must be an object";
            return false;
        }
        ok = take(*ids, "bannerAppId", s.bannerAppId, path, err) &&
             take(*ids, "videoGameId", s.videoGameId, path, err) &&
             take(*ids, "rewardedVideo", s.rewardedVideoUnit, path, err) &&
             take(*ids, "interstitial", s.interstitialUnit, path, err) &&
             take(*ids, "smartBanner", s.smartBannerUnit, path, err) &&
             take(*ids, "topLeftBanner", s.topLeftBannerUnit, path, err) &&
             take(*ids, "topRightBanner", s.topRightBannerUnit, path, err) &&
             take(*ids, "testBanner", s.testBannerUnit, path, err) &&
             take(*ids, "defaultPlacement", s.defaultPlacement, path, err) &&
             take(*ids, "rewardedPlacement", s.rewardedPlacement, path, err);
        if (!ok) return false;
    }
    if (!share("fillRate", s.fillRate, path, err) || !share("failureRate", s.failureRate, path, err) ||
        !share("playbackFailureRate", s.playbackFailureRate, path, err) ||
        !notNegative("fullScreenInterval", s.fullScreenInterval, path, err) ||
        !notNegative("launchGrace", s.launchGrace, path, err))
        return false;
    if (s.creatives.find("..") != std::string::npos || std::filesystem::path(s.creatives).is_absolute()) {
        err = path + ": field \"creatives\" must name a folder inside the assets";
        return false;
    }
    out = s;
    return true;
}

}  // namespace rh::ads
