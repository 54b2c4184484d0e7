#pragma once
// How the ad services behave and which identifiers they are given, read from
// assets/settings/ads.json. Every field is optional; the defaults are the
// services' test identifiers and an ad for every request after half a
// second.
#include <string>

namespace rh::ads {

struct AdSettings {
    // Off: every load fails (no ad is ever shown). --ads off also turns it off.
    bool enabled = true;
    // Share of loads that get an ad (the rest report "no fill").
    float fillRate = 1.0f;
    // Share of loads that fail on a network error, drawn before the fill.
    float failureRate = 0.0f;
    // Seconds of real time from a load to its result. Negative: loads never finish.
    float latency = 0.5f;
    // Share of videos that stop with an error part-way, and when.
    float playbackFailureRate = 0.0f;
    float playbackFailureAt = 1.0f;
    // A placement of the video service whose load failed tries again after this long.
    float placementRetry = 5.0f;

    // Seconds of real time before an interstitial's close button appears.
    float closeDelay = 2.0f;
    // A video's length and when its skip button appears.
    float videoLength = 5.0f;
    float skipDelay = 1.0f;

    // Frequency cap of full-screen ads (interstitials and videos, whichever
    // service shows them), in seconds of real time: the least time from one
    // full-screen ad to the next, and none for this long after launch. A
    // capped ad reads as not ready. Both at least 0.
    float fullScreenInterval = 120.0f;
    float launchGrace = 60.0f;

    // Identifiers of the publisher's accounts (test identifiers by default).
    std::string bannerAppId = "house-test-app~0000000000";
    std::string videoGameId = "house-test-game-0000000";
    std::string rewardedVideoUnit = "house-test/rewarded";
    std::string interstitialUnit = "house-test/interstitial";
    std::string smartBannerUnit = "house-test/smart-banner";
    std::string topLeftBannerUnit = "house-test/banner-top-left";
    std::string topRightBannerUnit = "house-test/banner-top-right";
    // The banner service's published test unit.
    std::string testBannerUnit = "house-test/banner";
    // The video service's placements.
    std::string defaultPlacement = "video";
    std::string rewardedPlacement = "rewardedVideo";

    // Folder of the house-ad creatives, under the asset folder.
    std::string creatives = "ads";

    // False with a message naming the file and field on bad data. A file
    // that does not exist leaves the defaults (and is not an error).
    static bool load(const std::string& path, AdSettings& out, std::string& err);
};

}  // namespace rh::ads
